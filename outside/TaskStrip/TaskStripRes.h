#pragma once
// String ids of TaskStrip.dll and its language libraries
// res\<language>\TaskStripRes.dll.
#define IDS_TASK_HOME 100
#define IDS_TASK_ARM_JOINT 101   // "J%d"
#define IDS_TASK_HAND_JOINT 102  // "H%d"
