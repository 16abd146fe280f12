#pragma once
// The records of the settings file "quorixrobotarmconf.ini", one
// module-wide instance each (every module that links this library has its
// own), filled by the readers of SettingsReader.h and
// DisplaySettingsReader.h. The light and material records the view applies
// are in LightTable.h.
#include <windows.h>

#include <cstdint>

// [sys] and [tree] values the shells, bars and panels use.
struct AppSettings {
    int32_t languageId;
    int32_t runmode;
    int32_t server;
    int32_t splash;
    int32_t splashmode;
    int32_t fontrTree;
    int32_t treebkcolor;   // COLORREF
    int32_t baredge;
    int32_t casamecolumn;
};

// Flags from [sys] that also follow what the user does with the bars; the
// full-screen flag and the panel windows belong to the frame and are never
// touched by the readers. A shell without a settings file leaves them zero.
struct BarState {
    int32_t noXPmenu;
    int32_t codebar;
    int32_t sidepanel;
    int32_t taskstrip;
    int32_t msgbar;
    int32_t linkstrip;
    int32_t groupbar;
    int32_t toolbartext;
    int32_t statusbar;
    int32_t fullScreen;
    HWND taskStripWnd;
    HWND sidePanelWnd;
    HWND liveFeedWnd;
    HWND linkStripWnd;
    HWND programPadWnd;
    HWND cellRosterWnd;
    int32_t groupbar2;
};

struct MsgBarSettings {
    int32_t msgtextcolor;   // COLORREF
    int32_t msgfontsize;
    int32_t msgbkcolor;     // COLORREF
    int32_t msgwarnon;
    int32_t msgwarncolor;   // COLORREF
    int32_t msgerrorcolor;  // COLORREF
    int32_t msgclear;
    int32_t msglogtimer;
    int32_t msgclearcount;
    int32_t msgsave;
    int32_t msgsaveseperately;
    char msgpath[512];
};

struct CodeSettings {
    int32_t parser;
    int32_t backcolor;      // COLORREF
    int32_t fontsize;
    int32_t autoscroll;
    int32_t autocheck;
};

struct CodeRunSettings {
    int32_t animator;
    int32_t autocheck;
    int32_t backgroundcolor;  // COLORREF
    int32_t fontsize;
};

struct NetSettings {
    int32_t autoconnect;
    char ipaddr[32];          // at most 31 characters and the NUL
    int32_t hex;
    int32_t port;
    int32_t mode;             // 0 TCP, 1 UDP
    int32_t timeout;          // seconds
    int32_t retry;
    int32_t needecho;
    int32_t syncRA;           // the program editor's "Sync RA" box, for the frame
};

struct DataSourceSettings {
    int32_t useDataFactory;
    int32_t useDataExtCompact;
    int32_t useDataExtFiles;
    char dataFolder[512];
    char dataFilePath[512];
    char extArmIniPath[512];
    char projectFolder[512];
    char projectIniPath[512];
};

struct SettingsPaths {
    char settingsFile[512];
    char helpFile[512];
    char exeFolder[512];
    char devicesDb[512];
};

struct ViewSettings {
    int32_t sceneFlags;
    int32_t projmode;
    float initoffset;
    int32_t mousepos;
    int32_t renderMode;
    int32_t antialias;
    int32_t backgroundmode;
    COLORREF backgroundStartColor;
    float backgroundcolorStartR, backgroundcolorStartG, backgroundcolorStartB;
    COLORREF backgroundEndColor;
    float backgroundcolorEndR, backgroundcolorEndG, backgroundcolorEndB;
    int32_t showboundaryline;
    COLORREF boundaryColor;
    float boundarycr, boundarycg, boundarycb;
    int32_t groundgrid;
    int32_t gridxcount;
    COLORREF gridXColor;
    float gridx_colorR, gridx_colorG, gridx_colorB;
    float gridxspace;
    int32_t gridycount;
    COLORREF gridYColor;
    float gridy_colorR, gridy_colorG, gridy_colorB;
    float gridyspace;
    int32_t showoriginpointsymbol;
    int32_t sizeparam;
    float zoomfactor;
    int32_t useTrackball;
    int32_t axisiconshow, axisiconpos, axisiconstyle, axisiconsize;
    int32_t initviewangle;
    int32_t onScreenMessage, onScreenMessagepos, onscreentext, onscreentext_type, onscreentext_dir;
    int32_t onscreentext_color;  // COLORREF
    int32_t onscreentext_colorgradient;
    int32_t coordmeter, coordmeterpos, coordmeterlabel, coordmeterscaler;
    int32_t buttonon, buttonpos, buttontext;
    int32_t diagramoff, diagrampos, diagramsize, diagramgap, diagramlabeloff;
    int32_t selection;
    COLORREF selectionColor;
    float SelectionColorR, SelectionColorG, SelectionColorB;
};

struct ArmMaterialRecord {
    int32_t materialIndex;
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float shininess;
};

struct PartColor {
    float r, g, b;
};

const int kArmColorEntries = 9;

struct ArmColorSettings {
    float transparency;
    float armcolorR, armcolorG, armcolorB;
    PartColor partColor[kArmColorEntries];
    ArmMaterialRecord partMaterial[kArmColorEntries];
    int32_t materialIndex[kArmColorEntries];
};

struct ArmDisplaySettings {
    int32_t usesamecolor;
    int32_t useModelColors;   // 1 when usecustomcolor is not 1
    int32_t usecustomcolor;
    int32_t displayMode;      // 0 3D model, 1 skeleton
    float skeletonlinewidth;
    int32_t applyMaterials;   // always 1 after a read
    int32_t showEndCoordinate;
};

struct TraceSettings {
    int32_t showtraceline;
    float tlcolorR, tlcolorG, tlcolorB;
    COLORREF traceColor;
    int32_t showendsymbol;
};

extern AppSettings g_appSettings;
extern BarState g_barState;
extern MsgBarSettings g_msgBarSettings;
extern CodeSettings g_codeSettings;
extern CodeRunSettings g_codeRunSettings;
extern NetSettings g_netSettings;
extern DataSourceSettings g_dataSourceSettings;
extern SettingsPaths g_settingsPaths;
extern ViewSettings g_viewSettings;
extern ArmColorSettings g_armColorSettings;
extern ArmDisplaySettings g_armDisplaySettings;
extern TraceSettings g_traceSettings;
