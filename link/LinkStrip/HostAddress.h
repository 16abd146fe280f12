#pragma once
// This host's IPv4 addresses, for the panel's "Local IP".

// Number of IPv4 addresses of this host; 0 on any failure.
int CountHostAddresses();
// The index-th one as dotted text into `text` (at least 16 bytes); empty on
// any failure.
void GetHostAddressText(int index, char* text, int size);
