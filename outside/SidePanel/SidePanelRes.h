#pragma once
// String ids of SidePanel.dll and its language libraries
// res\<language>\SidePanelRes.dll.
#define IDS_SIDE_JOINT 100  // "J%d"
#define IDS_SIDE_RUN 101
#define IDS_SIDE_HAND_JOINT 102  // "H%d"
