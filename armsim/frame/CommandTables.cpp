/*
 * Fills the menu and tool tables from fixed per-group item counts, then answers field lookups and
 * maps a command id back to its menu group. The Init calls must run before the tables are read.
 */
#include "CommandTables.h"

#include "ArmResourceIds.h"

namespace {

// Every count must stay within kMaxItems (30), since Fill writes that many entries into commands
// and strings.
const int kMenuCounts[CCommandTables::kMenuGroups] = {3, 15, 4, 5, 6, 19, 7, 29, 3};
const int kToolCounts[CCommandTables::kToolGroups] = {8, 10, 4, 7, 4, 4, 7, 4, 4, 6};

void Fill(CCommandTables::Group& g, int commandBase, int stringBase, int bitmap, int count)
{
    g.commandBase = commandBase;
    g.stringBase = stringBase;
    g.bitmap = bitmap;
    g.count = count;
    for (int i = 0; i < count; ++i) {
        // Items start at base+1, so a group's base id itself is never an item.
        g.commands[i] = commandBase + i + 1;
        g.strings[i] = stringBase + i + 1;
    }
}

}  // namespace

void CCommandTables::InitMenuTable()
{
    for (int g = 0; g < kMenuGroups; ++g)
        Fill(m_menu[g], MENU_COMMAND_BASE + MENU_GROUP_STEP * g, MENU_STRING_BASE + MENU_GROUP_STEP * g, 0,
             kMenuCounts[g]);
}

void CCommandTables::InitToolTable()
{
    for (int g = 0; g < kToolGroups; ++g)
        Fill(m_tool[g], TOOL_COMMAND_BASE + TOOL_GROUP_STEP * g, TOOL_STRING_BASE + TOOL_GROUP_STEP * g,
             TOOL_BITMAP_BASE + TOOL_GROUP_STEP * g, kToolCounts[g]);
}

int CCommandTables::Value(const Group* groups, int groupCount, int group, int field, bool tool)
{
    // The group count is answered before the range check, so any group index works for it.
    if (field == TABLE_GROUP_COUNT)
        return groupCount;
    if (group < 0 || group >= groupCount)
        return 0;
    const Group& g = groups[group];
    switch (field) {
    case TABLE_COUNT:
        return g.count;
    case TABLE_COMMAND_BASE:
        return g.commandBase;
    case TABLE_STRING_BASE:
        return g.stringBase;
    case TABLE_BITMAP:
        return tool ? g.bitmap : 0;
    default:
        return 0;
    }
}

int CCommandTables::GetMenuTableValue(int group, int field) const
{
    return Value(m_menu, kMenuGroups, group, field, false);
}

int CCommandTables::GetToolTableValue(int group, int field) const
{
    return Value(m_tool, kToolGroups, group, field, true);
}

int CCommandTables::MenuGroupOf(int id)
{
    const int last = MENU_COMMAND_BASE + MENU_GROUP_STEP * (kMenuGroups - 1);  // 41720
    if (id > last)
        return kMenuGroups;
    if (id <= MENU_COMMAND_BASE)
        return 0;
    int offset = id - MENU_COMMAND_BASE;
    if (offset % MENU_GROUP_STEP == 0)
        return 0;  // a group base does nothing
    // For example, id 41515 gives offset 35, and 35/30+1 = 2, the second group (base 41510).
    return offset / MENU_GROUP_STEP + 1;
}
