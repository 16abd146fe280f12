#pragma once
// Placeholder the model loader creates and destroys around a load; it keeps
// no data.
class CNormals {
public:
    CNormals() = default;
    virtual ~CNormals() = default;
};
