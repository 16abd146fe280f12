#pragma once

// The applications a launcher can start. CNC and printer have no
// application: launching them does nothing.
enum SimKind {
    SIMKIND_ARM = 1,
    SIMKIND_CNC = 2,
    SIMKIND_PRINTER = 3,
    SIMKIND_GROUP = 4,
};
