#pragma once
// The frame's menu and tool command tables. Menu group g (0-8): command
// base 41480 + 30g, string base 10000 + 30g, item i (1-based) command
// base + i with text string base + i. Tool group g (0-9): command base
// 42470 + 10g, string base 11100 + 10g, bitmap 11200 + 10g. The string
// with a command's own id is its status-bar prompt.

enum TableField {
    TABLE_COUNT = 0,
    TABLE_COMMAND_BASE = 1,
    TABLE_STRING_BASE = 2,
    TABLE_BITMAP = 3,       // tool table only
    TABLE_GROUP_COUNT = 4,
};

class CCommandTables {
public:
    enum { kMenuGroups = 9, kToolGroups = 10, kMaxItems = 30 };

    struct Group {
        int commandBase;
        int stringBase;
        int bitmap;             // tool groups
        int count;
        int commands[kMaxItems];
        int strings[kMaxItems];
    };

    void InitMenuTable();
    void InitToolTable();
    // The count (field 0), command base (1), string base (2), bitmap (3,
    // tool table) or the number of groups (4); 0 for a group or field
    // outside the table.
    int GetMenuTableValue(int group, int field) const;
    int GetToolTableValue(int group, int field) const;
    const Group& MenuGroup(int group) const { return m_menu[group]; }
    const Group& ToolGroup(int group) const { return m_tool[group]; }

    // The 1-based menu group of a command id (41481-41509 -> 1 ... 41721 and
    // above -> 9), 0 for a group base or an id before the first group.
    static int MenuGroupOf(int commandId);

private:
    static int Value(const Group* groups, int groupCount, int group, int field, bool tool);

    Group m_menu[kMenuGroups] = {};
    Group m_tool[kToolGroups] = {};
};
