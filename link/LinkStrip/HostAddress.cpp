/*
 * Lists this host's IPv4 addresses by resolving the host's own name. Each call opens and closes
 * Winsock itself and repeats the look-up, so a count and a later address text come from separate
 * look-ups.
 */
#include "HostAddress.h"

#include <winsock2.h>

#include <cstdio>

namespace {

// WSAStartup for one look-up, WSACleanup at its end.
class CWinsockScope {
public:
    CWinsockScope()
    {
        WSADATA data;
        m_ok = WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }
    ~CWinsockScope()
    {
        if (m_ok)
            WSACleanup();
    }
    bool Ok() const { return m_ok; }

private:
    bool m_ok = false;
};

hostent* LookUpHost()
{
    char name[100] = "";
    if (gethostname(name, sizeof name) == SOCKET_ERROR)
        return nullptr;
    hostent* host = gethostbyname(name);
    // Only an AF_INET result is kept, so an IPv6-only result counts as 0 addresses.
    return (host && host->h_addrtype == AF_INET) ? host : nullptr;
}

}  // namespace

int CountHostAddresses()
{
    CWinsockScope winsock;
    hostent* host = winsock.Ok() ? LookUpHost() : nullptr;
    int count = 0;
    while (host && host->h_addr_list[count])
        ++count;
    return count;
}

void GetHostAddressText(int index, char* text, int size)
{
    if (!text || size <= 0)
        return;
    text[0] = '\0';
    CWinsockScope winsock;
    hostent* host = winsock.Ok() ? LookUpHost() : nullptr;
    if (!host || index < 0)
        return;
    // Walks the list up to index, so an index past its end (2 of a two-address list) leaves the
    // text empty instead of reading past the null terminator.
    for (int i = 0; i <= index; ++i) {
        if (!host->h_addr_list[i])
            return;
    }
    in_addr address;
    address.s_addr = *reinterpret_cast<const u_long*>(host->h_addr_list[index]);
    std::snprintf(text, static_cast<size_t>(size), "%s", inet_ntoa(address));
}
