#pragma once
// Resources of LinkClient.dll.
#define IDD_LINK_CLIENT 17000
#define IDC_LOCAL_ADDRESSES 120
