// The layer's CTreeCtrl wrappers, first used by the robot group panel.
#include <gtest/gtest.h>

#include <Afx.h>

#include "TestSupport.h"

namespace {

TEST(TreeCtrlTest, WrappersBuildReadAndHitTestTheTree)
{
    wbtest::RecorderWindow host;
    // The host is shown without taking focus, so the visible child tree has rows for the rectangle
    // and hit tests below.
    ShowWindow(host.hwnd(), SW_SHOWNOACTIVATE);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, CRect(0, 0, 200, 200),
                            CWnd::FromHandle(host.hwnd()), 77));
    EXPECT_EQ(tree.GetDlgCtrlID(), 77);
    HTREEITEM root = tree.InsertItem("Root");
    HTREEITEM b = tree.InsertItem("B", root, TVI_LAST);
    HTREEITEM a = tree.InsertItem("A", root, TVI_FIRST);
    HTREEITEM leaf = tree.InsertItem("Leaf", b);
    // Root, B, A and Leaf.
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), a) << "TVI_FIRST puts A before B";
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetPrevSiblingItem(b), a);
    EXPECT_EQ(tree.GetParentItem(leaf), b);
    EXPECT_TRUE(tree.ItemHasChildren(b));
    EXPECT_FALSE(tree.ItemHasChildren(a));

    EXPECT_TRUE(tree.SetItemData(b, 0xFFFFFFFFu));
    // The 0xFFFFFFFF stored as item data reads back as -1 once cast to int, so its low 32 bits
    // came back intact.
    EXPECT_EQ(static_cast<int>(tree.GetItemData(b)), -1);
    EXPECT_TRUE(tree.SetItemText(a, "Renamed"));
    EXPECT_STREQ(tree.GetItemText(a), "Renamed");

    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    // The state is read by the raw message, so this check of Expand does not rest on the
    // GetItemState wrapper.
    EXPECT_TRUE(tree.SendMessage(TVM_GETITEMSTATE, (WPARAM)root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.SetItemState(a, TVIS_BOLD, TVIS_BOLD));
    // A has no children and was never expanded, so of the two masked bits only bold comes back.
    EXPECT_EQ(tree.GetItemState(a, TVIS_BOLD | TVIS_EXPANDED), static_cast<UINT>(TVIS_BOLD));
    EXPECT_TRUE(tree.SetItemState(a, 0, TVIS_BOLD));
    EXPECT_EQ(tree.GetItemState(a, TVIS_BOLD), 0u);
    EXPECT_TRUE(tree.SelectItem(b));
    EXPECT_EQ(tree.GetSelectedItem(), b);

    RECT rect;
    // TRUE asks for the label's rectangle alone, so two pixels in from its left edge lie on B's
    // text.
    ASSERT_TRUE(TreeView_GetItemRect(tree.m_hWnd, b, &rect, TRUE));
    UINT flags = 0;
    EXPECT_EQ(tree.HitTest(CPoint(rect.left + 2, (rect.top + rect.bottom) / 2), &flags), b);
    EXPECT_TRUE(flags & TVHT_ONITEMLABEL);
    // Leaf stays hidden under the collapsed B, so only three rows are drawn and the lower corner
    // is empty.
    EXPECT_EQ(tree.HitTest(CPoint(190, 190), &flags), nullptr);
    EXPECT_TRUE(flags & TVHT_NOWHERE);

    tree.SetBkColor(0x00ABCDEF);
    EXPECT_EQ(tree.SetBkColor(0x00FFFFFF), static_cast<COLORREF>(0x00ABCDEF)) << "returns the colour it had";
    // Deleting B takes its child Leaf with it, leaving Root and A.
    EXPECT_TRUE(tree.DeleteItem(b));
    EXPECT_EQ(tree.GetCount(), 2u);
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    tree.DestroyWindow();
}

}  // namespace
