#pragma once
// The one record every window of the workbench passes to another in a
// WM_COPYDATA message: COPYDATASTRUCT::dwData names the channel, cbData is
// always sizeof(CopyDataRecord), the record's kind names the payload. The
// record is valid only during the synchronous send; receivers copy what
// they keep.
#include <windows.h>

#include <cstddef>
#include <cstdint>

// Kinds (CopyDataRecord::kind).
constexpr int32_t COPYDATA_KIND_TEXT = 2;
constexpr int32_t COPYDATA_KIND_DATA = 4;

// Channels (COPYDATASTRUCT::dwData).
constexpr ULONG_PTR COPYDATA_MODEL_TITLE = 10;       // model selection dialog -> frame
constexpr ULONG_PTR COPYDATA_LINK_CLIENT = 0x200;    // LinkClient -> its creator (kind 4)
constexpr ULONG_PTR COPYDATA_LINK_SERVER = 0x400;    // LinkServer -> its host (kind 4)
constexpr ULONG_PTR COPYDATA_PROGRAM_TEXT = 10001;   // ProgramPad -> its host
constexpr ULONG_PTR COPYDATA_LINK_LOG = 10002;       // LinkStrip -> its frame
constexpr ULONG_PTR COPYDATA_BAR_TEXT = 0xA001;      // frame -> a panel window

// Codes of COPYDATA_PROGRAM_TEXT.
constexpr int PROGRAM_TEXT_PATH = 1;    // text = program file path
constexpr int PROGRAM_TEXT_LINE = 100;  // text = one program line

constexpr int kCopyDataTextBytes = 1024;  // text field, NUL included
constexpr int kCopyDataMaxText = 1023;
constexpr int kCopyDataBytes = 1024;      // kind-4 payload

struct CopyDataRecord {
    int32_t kind;                       // COPYDATA_KIND_TEXT or COPYDATA_KIND_DATA
    int32_t code;                       // kind 2: meaning chosen per channel
    unsigned char data[kCopyDataBytes]; // kind 4: received bytes
    int32_t count;                      // kind 4: number of bytes in data
    char peer[256];                     // kind 4: "%d.%d.%d.%d:%d" of the peer
    int32_t peerLength;                 // kind 4: length of peer
    uint32_t socket;                    // kind 4: the socket, as a 32-bit field
    unsigned char reserved1[516];
    char text[kCopyDataTextBytes];      // kind 2: NUL-terminated text
    int32_t textLength;                 // kind 2: characters of text, 0..1023
    unsigned char reserved2[520];
};

static_assert(sizeof(CopyDataRecord) == 3364, "CopyDataRecord is 3364 bytes");
static_assert(offsetof(CopyDataRecord, kind) == 0, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, code) == 4, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, data) == 8, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, count) == 1032, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, peer) == 1036, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, peerLength) == 1292, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, socket) == 1296, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, reserved1) == 1300, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, text) == 1816, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, textLength) == 2840, "CopyDataRecord layout");
static_assert(offsetof(CopyDataRecord, reserved2) == 2844, "CopyDataRecord layout");

// Sends a kind-2 record on `channel` to `target` with SendMessageA, code in
// the record and in wParam. The text stored is the first
// min(length, 1023) characters of `text` (fewer when its NUL comes first)
// and textLength is the number stored; every other byte is zero. Nothing is
// sent when length <= 0 or text is null. Always 0; the receiver's answer is
// not used.
int SendCopyDataText(HWND target, int channel, int code, int length, const char* text);

// For receivers: the record of a WM_COPYDATA whose dwData is `channel`,
// whose cbData is exactly sizeof(CopyDataRecord) and whose kind is `kind`;
// null for anything else (wrong size, channel or kind, no data).
const CopyDataRecord* CheckCopyDataRecord(const COPYDATASTRUCT* cds, ULONG_PTR channel,
                                          int32_t kind);

// For receivers of kind-2 text: checks the message as CheckCopyDataRecord
// does with COPYDATA_KIND_TEXT and refuses a textLength outside 0..1023.
// On success copies textLength characters into textOut, NUL-terminated (a
// buffer of kCopyDataTextBytes always suffices; a smaller capacity cuts the
// text), stores the record's code in *codeOut when codeOut is not null, and
// returns the number of characters copied. On refusal returns
// COPYDATA_REJECTED and leaves textOut and *codeOut untouched.
constexpr int COPYDATA_REJECTED = -1;
int ReadCopyDataText(const COPYDATASTRUCT* cds, ULONG_PTR channel, int* codeOut, char* textOut,
                     size_t textCapacity = kCopyDataTextBytes);
