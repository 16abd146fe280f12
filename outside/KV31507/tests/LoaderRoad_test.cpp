// Both robots down the road the workbench's loader takes: part meshes out of
// KV31507.dll through SysWorker, every mesh through StlReader's check and
// centring parse, and the description file's colour texts through SysWorker.
#include "ModelExports.h"
#include "PartChecks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// These are signatures of the SysWorker and StlReader exports looked up below by name.
typedef int (*ResourceSizeFn)(const char*, int, const char*);
typedef int (*ResourceReadFn)(const char*, int, const char*, int, void*);
typedef int (*ColourTextFn)(const char*);
typedef int (*CheckStlFn)(const unsigned char*, int, int*);
typedef int (*ParseStlFn)(const unsigned char*, int, int, float*, float*, float*);

// Loads a library from the program folder and frees it when destroyed. Copying is deleted so the
// handle is freed once.
class Library {
public:
    explicit Library(const std::string& file)
        : m_module(LoadLibraryExA((wbtest::ProgramFolder() + file).c_str(), nullptr, 0))
    {
    }
    ~Library()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool Loaded() const { return m_module != nullptr; }

    template <typename F>
    F Export(const char* name) const
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module;
};

// geo012 then geo015 as the loader calls them; the centred mesh must still
// turn about its joint once the part's offset is added.
void ExpectStlReaderTakes(const Library& reader, const std::vector<unsigned char>& bytes,
                          const PartPlacement& placement, const std::string& name)
{
    SCOPED_TRACE(name);
    auto check = reader.Export<CheckStlFn>("geo012");
    auto parse = reader.Export<ParseStlFn>("geo015");
    ASSERT_TRUE(check && parse);
    int facets = -1;
    // The check must return 0, and its facet count must match the binary STL layout: an 84-byte
    // header and count, then 50 bytes per facet.
    ASSERT_EQ(check(bytes.data(), static_cast<int>(bytes.size()), &facets), 0);
    // For example, 84 + 50 * 1000 bytes gives 1000 facets.
    ASSERT_EQ(static_cast<size_t>(facets), (bytes.size() - 84) / 50);
    // One spare facet of room is given in each buffer beyond the count the check reported.
    std::vector<float> vertices(9 * (facets + 1)), normals(3 * (facets + 1));
    float box[6];
    EXPECT_EQ(parse(bytes.data(), static_cast<int>(bytes.size()), facets, vertices.data(),
                    normals.data(), box),
              0);
    // The file's origin is the joint; after centring it lies at minus the
    // file's box centre, which the offset must bring back to 0.
    CStlMesh mesh;
    // The test's own parser gives the file's raw vertices and box, for comparison with StlReader's
    // centred output.
    ASSERT_TRUE(mesh.Parse(bytes.data(), bytes.size()));
    StlBox fileBox = mesh.Bounds();
    float centre[2] = {(fileBox.min[0] + fileBox.max[0]) / 2, (fileBox.min[1] + fileBox.max[1]) / 2};
    // Only the first vertex's x and y are compared. StlReader is expected to subtract the box
    // centre in x and y.
    EXPECT_NEAR(vertices[0], mesh.Facets()[0].vertex[0][0] - centre[0], 1e-3);
    EXPECT_NEAR(vertices[1], mesh.Facets()[0].vertex[0][1] - centre[1], 1e-3);
    for (int k = 0; k < 2; ++k) {
        float factor = placement.offset[3 + k];
        // Adding offset times factor, when the factor is non-zero, must cancel the centring. For
        // example, a box centre x of 10 with offset x 10 and xd 1 gives -10 + 10 = 0.
        float joint = -centre[k] + (factor != 0.0f ? placement.offset[k] * factor : 0.0f);
        EXPECT_NEAR(joint, 0.0f, 0.01f) << "axis " << k;
    }
}

std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    // Reads the whole file as bytes. A missing file gives an empty vector, which then fails the
    // header check.
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

TEST(LoaderRoad, KV31507PartsComeThroughSysWorkerAndStlReader)
{
    Library model("KV31507.dll"), sysWorker("SysWorker.dll"), reader("StlReader.dll");
    ASSERT_TRUE(model.Loaded() && sysWorker.Loaded() && reader.Loaded());
    auto ids = model.Export<ModelResourceIdsFn>("modelResourceIDs");
    auto typeName = model.Export<ModelResourceNameFn>("modelResourceName");
    auto offset = model.Export<ModelPartRecordFn>("modelOffsetPosition");
    auto size = sysWorker.Export<ResourceSizeFn>("SysO0008");
    auto read = sysWorker.Export<ResourceReadFn>("SysO0010");
    ASSERT_TRUE(ids && typeName && offset && size && read);
    const std::string path = wbtest::ProgramFolder() + "KV31507.dll";
    for (int group = 1; group <= 3; ++group) {
        int partIds[20];
        char type[128] = {};
        typeName(group, type);
        int count = ids(group, partIds);
        for (int i = 0; i < count; ++i) {
            // SysWorker reads the library by path, with id and type name. More than 84 bytes means
            // at least one facet beyond the header.
            int bytes = size(path.c_str(), partIds[i], type);
            ASSERT_GT(bytes, 84) << "resource " << partIds[i];
            // One byte more than the size is allocated for the read, then trimmed so the mesh
            // checks see exactly the resource size.
            std::vector<unsigned char> buffer(bytes + 1);
            ASSERT_EQ(read(path.c_str(), partIds[i], type, bytes, buffer.data()), bytes);
            buffer.resize(bytes);
            PartPlacement placement;
            // Only the offset record is filled; the placement's turn is left as
            // default-constructed.
            offset(group, i, placement.offset);
            ExpectStlReaderTakes(reader, buffer, placement, "resource " + std::to_string(partIds[i]));
        }
    }
}

TEST(LoaderRoad, DescriptionFilePartsAndColoursReadAsTheLoaderReadsThem)
{
    Library sysWorker("SysWorker.dll"), reader("StlReader.dll");
    ASSERT_TRUE(sysWorker.Loaded() && reader.Loaded());
    auto colourOf = sysWorker.Export<ColourTextFn>("SysS0013");
    ASSERT_NE(colourOf, nullptr);
    const std::string data = wbtest::ProgramFolder() + "data\\";
    const std::string model = data + "scara\\scara.ini";
    const char* const sections[] = {"base", "arm", "hand"};
    const char prefixes[] = {'b', 'a', 'h'};
    for (int g = 0; g < 3; ++g) {
        // The description file has base, arm and hand sections, each with a count and one-based
        // colorN and fileN keys.
        int count = GetPrivateProfileIntA(sections[g], "count", 0, model.c_str());
        ASSERT_GE(count, 1) << sections[g];
        for (int k = 1; k <= count; ++k) {
            // The key prefix for the offset section is the group letter plus part number. For
            // example, arm part 2 reads a2x, a2y, a2z, a2xd, a2yd and a2zd.
            std::string n = std::to_string(k), key = prefixes[g] + n;
            char text[260] = {};
            GetPrivateProfileStringA(sections[g], ("color" + n).c_str(), "", text, sizeof text, model.c_str());
            int colour = colourOf(text);
            // SysWorker's colour parse must give a packed value in 0 to 0xFFFFFF.
            EXPECT_TRUE(colour >= 0 && colour <= 0xFFFFFF) << text << " is no colour to SysWorker";
            GetPrivateProfileStringA(sections[g], ("file" + n).c_str(), "", text, sizeof text, model.c_str());
            PartPlacement placement;
            const char* offsetKeys[] = {"x", "y", "z", "xd", "yd", "zd"};
            // Offsets are read as integers, and a missing key counts as 0.
            for (int i = 0; i < 6; ++i)
                placement.offset[i] = static_cast<float>(
                    GetPrivateProfileIntA("offset", (key + offsetKeys[i]).c_str(), 0, model.c_str()));
            // Mesh file names are relative to the robot's folder under data.
            ExpectStlReaderTakes(reader, ReadFileBytes(data + "scara\\" + text), placement, text);
        }
    }
}

// The pickable parts (arm and hand) of both demo robots as the loader reads
// their colours, packed 0x00BBGGRR: a highlighted part is drawn in the
// selection colour and each joint's dial fills the part's colour over a
// light grey, so a colour close to either does not show. (The orange arm
// changed by at most 26 of 255 in one channel when picked, and a silver
// flange was lost on its dial.)
TEST(LoaderRoad, PickablePartsStandApartFromTheSelectionColourAndTheDialGrey)
{
    struct Part {
        std::string name;
        int colour;
    };
    std::vector<Part> parts;
    Library kv("KV31507.dll"), sysWorker("SysWorker.dll");
    ASSERT_TRUE(kv.Loaded() && sysWorker.Loaded());
    auto ids = kv.Export<ModelResourceIdsFn>("modelResourceIDs");
    auto colours = kv.Export<ModelColourFn>("modelColor");
    auto colourOf = sysWorker.Export<ColourTextFn>("SysS0013");
    ASSERT_TRUE(ids && colours && colourOf);
    // Only the arm and hand groups are collected. The id count bounds how many packed colours are
    // read.
    for (int group : {2, 3}) {
        int idList[32] = {}, packed[32] = {};
        const int count = ids(group, idList);
        ASSERT_GE(count, 1);
        colours(group, packed);
        for (int i = 0; i < count; ++i)
            parts.push_back({"KV31507 group " + std::to_string(group) + " part " + std::to_string(i), packed[i]});
    }
    const std::string model = wbtest::ProgramFolder() + "data\\scara\\scara.ini";
    for (const char* section : {"arm", "hand"}) {
        const int count = GetPrivateProfileIntA(section, "count", 0, model.c_str());
        ASSERT_GE(count, 1) << section;
        for (int k = 1; k <= count; ++k) {
            char text[64] = {};
            GetPrivateProfileStringA(section, ("color" + std::to_string(k)).c_str(), "", text, sizeof text,
                                     model.c_str());
            parts.push_back({std::string("scara ") + section + " " + text, colourOf(text)});
        }
    }
    // These are the two colours to keep clear of, as red, green and blue channels.
    const struct {
        const char* name;
        int r, g, b;
    } avoid[] = {{"the selection colour", 237, 109, 0}, {"the dial grey", 207, 207, 207}};
    for (const Part& p : parts) {
        // Unpacks 0x00BBGGRR, so the red channel is the low byte. For example, 0x000080FF is (255,
        // 128, 0).
        const int r = p.colour & 0xFF, g = (p.colour >> 8) & 0xFF, b = (p.colour >> 16) & 0xFF;
        for (const auto& a : avoid) {
            // This is the straight-line distance in RGB space, and each part must keep at least
            // 100 from each avoided colour. For example, (255, 128, 0) is about 26 from the
            // selection colour and fails.
            const double distance = std::sqrt(double((r - a.r) * (r - a.r) + (g - a.g) * (g - a.g) +
                                                     (b - a.b) * (b - a.b)));
            EXPECT_GE(distance, 100.0) << p.name << " (" << r << ", " << g << ", " << b << ") too close to "
                                       << a.name;
        }
    }
}

}  // namespace
