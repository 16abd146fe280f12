#pragma once
// Axis-aligned box. Stored xmin, ymin, zmin, xmax, ymax, zmax; set and read by
// index in the order xmin, xmax, ymin, ymax, zmin, zmax.

class CBoundBox {
public:
    CBoundBox() { Clear(); }

    void Clear();
    void Set(float xmin, float xmax, float ymin, float ymax, float zmin, float zmax);
    // i = 0 xmin, 1 xmax, 2 ymin, 3 ymax, 4 zmin, 5 zmax; 0 for any other i.
    float Get(int i) const;
    // The six floats in storage order.
    const float* Data() const { return m_v; }

private:
    float m_v[6];
};
