#pragma once
// Resource ids of the Starter program and of its language libraries
// (res\<language>\<StarterName>Res.dll).
#define IDI_STARTER 107
#define IDS_STARTER_ERROR 2100
#define IDS_STARTER_LOAD_APP 2102
#define IDS_STARTER_TWICE 2103
#define IDB_STARTER_SPLASH 2502
