#pragma once
// Resources of LinkStrip.dll and of its language libraries.
#define IDD_BAR_CONNECT 5000
#define IDD_BAR_CONN_FULL 5001

#define IDC_PORT 5001
#define IDC_CONNECT 5002
#define IDC_SEND_TEXT 5003
#define IDC_SEND 5004
#define IDC_LOG 5005
#define IDC_HEX 5006
#define IDC_FULL_CHECK2 5007
#define IDC_FULL_CHECK3 5008
#define IDC_FULL_LIST 5009
#define IDC_ADDRESS 5013
#define IDC_LOCAL_IP 5014
#define IDC_REDIRECT 5015
#define IDC_ECHO 5016
#define IDC_FULL_EDIT 5001

#define IDS_CONNECT 2200
#define IDS_DISCONNECT 2201
#define IDS_NETWORK_INFO 2230
#define IDS_CONNECTING 2231
#define IDS_CONNECTED 2232
#define IDS_CONNECT_ERROR 2233
#define IDS_CONNECT_LOST 2234
#define IDS_DISCONNECTED 2235
#define IDS_DISCONNECT_ERROR 2236
#define IDS_IP_ERROR 2237
#define IDS_SEND_OK 2238
#define IDS_SEND_ERROR 2239
// A text to send longer than one send takes (%d its length, %d the limit).
#define IDS_SEND_TOO_LONG 2240
