/*
 * Holds the module-wide light table and material block, zeroed on first use.
 */
#include "LightTable.h"

LightTable& GlobalLightTable()
{
    static LightTable table{};
    return table;
}

MaterialBlock& GlobalMaterialBlock()
{
    static MaterialBlock block{};
    return block;
}
