/*
 * Builds what the panels are sent at start and maps a global part number to a panel item. The
 * joint counts, joint values and end-effector coordinates come from the loader calls, and the RT
 * Message and Connect Tool fields come from the settings records. SendStartData picks one of four
 * sends by kind; unknown kinds send nothing.
 */
#include "ArmPanelData.h"

#include <cstring>

#include "KineticBlock.h"
#include "RobotLoader.h"
#include "SettingsRecords.h"

namespace {
// Texts sent only when longer than these: shorter ones cannot be a folder
// path or a dotted address.
const size_t kMinLogPathLength = 4;
const size_t kMinAddressLength = 8;
}  // namespace

CArmPanelData& ArmPanelData()
{
    // A function-local static, built on the first call and the same object on every later call, so
    // the frame registers and compares one address.
    static CArmPanelData data;
    return data;
}

void CArmPanelData::SendStartData(CBarMessenger& messenger, int kind)
{
    switch (kind) {
    case START_DATA_PANEL:
        SendJointValues(messenger);
        break;
    case START_DATA_TASK:
        messenger.SendToBar(BAR_TASK, TASK_ARM_COUNT, GetChainLinkCount(CHAIN_ARM));
        messenger.SendToBar(BAR_TASK, TASK_HAND_COUNT, GetChainLinkCount(CHAIN_HAND));
        break;
    case START_DATA_FEED:
        SendFeedSettings(messenger);
        break;
    case START_DATA_LINK:
        SendNetSettings(messenger);
        break;
    default:
        break;
    }
}

void CArmPanelData::SendJointValues(CBarMessenger& messenger)
{
    // Arm joints take panel items 1..arm and hand joints follow them. With 6 arm and 2 hand
    // joints, the arm joints fill items 1-6 and the hand joints 7-8.
    const int arm = GetChainLinkCount(CHAIN_ARM);
    const int hand = GetChainLinkCount(CHAIN_HAND);
    for (int i = 1; i <= arm; ++i)
        messenger.SendFloatToBar(BAR_PANEL, i, GetJointValue(CHAIN_ARM, i - 1));
    for (int j = 1; j <= hand; ++j)
        messenger.SendFloatToBar(BAR_PANEL, arm + j, GetJointValue(CHAIN_HAND, j - 1));
    float point[3];
    GetToolPoint(point);
    messenger.SendFloatToBar(BAR_PANEL, PANEL_TCP_X, point[0]);
    messenger.SendFloatToBar(BAR_PANEL, PANEL_TCP_Y, point[1]);
    messenger.SendFloatToBar(BAR_PANEL, PANEL_TCP_Z, point[2]);
    messenger.SendFloatToBar(BAR_PANEL, PANEL_RUN_STATE, 0.0f);
}

void CArmPanelData::SendFeedSettings(CBarMessenger& messenger)
{
    const MsgBarSettings& m = g_msgBarSettings;
    // strnlen is bounded by the array size, so a path without a terminator is never read past the
    // field. The length sent excludes any terminator.
    const size_t pathLength = strnlen(m.msgpath, sizeof m.msgpath);
    if (pathLength > kMinLogPathLength)
        messenger.SendTextToBar(BAR_FEED, static_cast<int>(pathLength), m.msgpath, FEED_TEXT_LOG_PATH);
    // Each row pairs a panel item with a value and is sent in the order listed.
    const int items[][2] = {
        {FEED_BK_COLOR, m.msgbkcolor},     {FEED_ERROR_COLOR, m.msgerrorcolor},
        {FEED_WARN_COLOR, m.msgwarncolor}, {FEED_TEXT_COLOR, m.msgtextcolor},
        {FEED_FONT_SIZE, m.msgfontsize},   {FEED_SAVE, m.msgsave},
        {FEED_LOG_TIMER, m.msglogtimer},   {FEED_SAVE_SEPARATELY, m.msgsaveseperately},
        {FEED_CLEAR, m.msgclear},          {FEED_CLEAR_COUNT, m.msgclearcount},
        {FEED_BK_COLOR_AGAIN, m.msgbkcolor},
    };
    for (const auto& item : items)
        messenger.SendToBar(BAR_FEED, item[0], item[1]);
}

void CArmPanelData::SendNetSettings(CBarMessenger& messenger)
{
    const NetSettings& n = g_netSettings;
    // As with the log path, the length is capped at the field size, and an address of 8 characters
    // or fewer sends no text.
    const size_t addressLength = strnlen(n.ipaddr, sizeof n.ipaddr);
    if (addressLength > kMinAddressLength)
        messenger.SendTextToBar(BAR_LINK, static_cast<int>(addressLength), n.ipaddr, LINKPANEL_TEXT_ADDRESS);
    const int items[][2] = {
        {LINKPANEL_PORT, n.port},       {LINKPANEL_MODE, n.mode}, {LINKPANEL_RETRY, n.retry},
        {LINKPANEL_TIMEOUT, n.timeout}, {LINKPANEL_HEX, n.hex},   {LINKPANEL_AUTOCONNECT, n.autoconnect},
    };
    for (const auto& item : items)
        messenger.SendToBar(BAR_LINK, item[0], item[1]);
}

void CArmPanelData::GetToolPoint(float xyzOut[3])
{
    // Axes 0, 1 and 2 fill x, y and z of the tool point.
    for (int axis = 0; axis < 3; ++axis)
        xyzOut[axis] = GetEndEffectorCoordinate(axis);
}

// Global part numbers run base, arm, hand, as the joint jog counts them
// from the Kinetic block; the panel counts arm joints from 1 and puts the
// hand joints after them, as the start data does.
int CArmPanelData::PanelItemOfPart(int part)
{
    const int base = GetChainLinkCount(CHAIN_BASE);
    const int arm = GetChainLinkCount(CHAIN_ARM);
    const int hand = GetChainLinkCount(CHAIN_HAND);
    // Base parts and anything past the last hand part give 0. With base 1, arm 6 and hand 2: part
    // 0 gives 0, part 1 gives 1, part 6 gives 6, part 7 gives 6+0+1=7, and part 9 gives 0.
    if (part < base)
        return 0;
    if (part < base + arm)
        return part - base + 1;
    if (part < base + arm + hand)
        return arm + (part - base - arm) + 1;
    return 0;
}
