/*
 * Compiles each BenchPart's facets into one GL display list paired with the part's offset, and
 * replays those lists under lighting when the view draws its scene. BuildLists frees any earlier
 * lists first and needs the view's GL context current. The destructor only empties m_lists,
 * because the lists are gone with the context by then.
 */
#include "BenchView.h"

namespace {

void CompileFacets(const BenchPart& part)
{
    const long long facets = part.Facets();
    const float* n = part.normals.data();
    const float* v = part.vertices.data();
    glColor4fv(part.colour);
    glBegin(GL_TRIANGLES);
    // Facet f has its normal at floats 3f..3f+2 and its three corners at 9f, 9f+3 and 9f+6. A
    // normal set before the corners applies to all three, which gives flat shading per facet.
    for (long long f = 0; f < facets; ++f) {
        glNormal3fv(n + 3 * f);
        glVertex3fv(v + 9 * f);
        glVertex3fv(v + 9 * f + 3);
        glVertex3fv(v + 9 * f + 6);
    }
    glEnd();
}

}  // namespace

CBenchView::~CBenchView()
{
    // The lists went with the context when the window was destroyed.
    m_lists.clear();
}

bool CBenchView::BuildLists(const std::vector<BenchPart>& parts)
{
    DeleteLists();
    for (const BenchPart& part : parts) {
        const GLuint list = glGenLists(1);
        // Lists compiled before a failure stay in m_lists, so a later DeleteLists or BuildLists
        // still frees them.
        if (list == 0)
            return false;
        glNewList(list, GL_COMPILE);
        CompileFacets(part);
        glEndList();
        PlacedList placed = {list, {part.offset[0], part.offset[1], part.offset[2]}};
        m_lists.push_back(placed);
    }
    return true;
}

void CBenchView::DeleteLists()
{
    for (const PlacedList& placed : m_lists)
        glDeleteLists(placed.list, 1);
    m_lists.clear();
}

void CBenchView::OnDrawScene()
{
    // BeginScene switched lighting off; the scene lights what it draws.
    glEnable(GL_LIGHTING);
    for (const PlacedList& placed : m_lists) {
        // Push and pop keep each part's translation from adding onto the next part's.
        glPushMatrix();
        glTranslatef(placed.offset[0], placed.offset[1], placed.offset[2]);
        glCallList(placed.list);
        glPopMatrix();
    }
    glDisable(GL_LIGHTING);
}
