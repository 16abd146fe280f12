#pragma once
// String ids of SidePanel.dll and its language libraries
// res\<language>\SidePanelRes.dll.
#define IDS_SIDE_JOINT 100  // "J%d"
#define IDS_SIDE_RUN 101
