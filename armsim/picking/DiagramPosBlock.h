#pragma once
// The joint status diagrams' cells in the block "Local\Quorix_DiagramPos":
// cells 0-31 belong to arm joints 0-31, cells 32-63 to hand joints 0-31.
// The layout writes the rectangles, the part display lists the colours.
#include <cstddef>
#include <cstdint>

constexpr int kDiagramCells = 64;
constexpr int kDiagramHandCellBase = 32;

struct DiagramCell {
    int32_t x, y, w, h;   // viewport pixels, origin bottom-left
    float r, g, b, a;     // the part's display colour
};

struct DiagramPosBlock {
    int32_t valid;        // 1 after the cells were laid out
    DiagramCell cells[kDiagramCells];
};

static_assert(sizeof(DiagramCell) == 32, "DiagramCell");
static_assert(offsetof(DiagramCell, r) == 16, "DiagramCell colour");
static_assert(sizeof(DiagramPosBlock) == 2052, "DiagramPosBlock is the whole block");
static_assert(offsetof(DiagramPosBlock, cells) == 4, "DiagramPosBlock cells");
