/*
 * Holds the single module-wide part tables and maps a chain code to its group; any other code
 * gives null.
 */
#include "RobotPartTables.h"

#include "KineticBlock.h"

RobotPartTables g_robotPartTables = {};

PartGroup* PartGroupOfChain(int chain)
{
    switch (chain) {
    case CHAIN_BASE: return &g_robotPartTables.base;
    case CHAIN_ARM: return &g_robotPartTables.arm;
    case CHAIN_HAND: return &g_robotPartTables.hand;
    default: return nullptr;
    }
}
