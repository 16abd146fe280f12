// The description-file robot in the program folder's data\: the list
// externalarm.ini, the model's ini file and its STL parts, read with the
// keys and path rules of the workbench's loader.
#include "PartChecks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const char* const kGroupSections[] = {"base", "arm", "hand"};
const char kGroupPrefixes[] = {'b', 'a', 'h'};

std::string DataFolder()
{
    return wbtest::ProgramFolder() + "data\\";
}

bool FileExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// As the loader reads a key: a missing or empty value is the text "null".
std::string Ini(const std::string& file, const char* section, const std::string& key)
{
    char value[260] = {};
    DWORD n = GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, file.c_str());
    return n == 0 ? std::string("null") : std::string(value);
}

// The whole text as a number; false for "null" and for text after the number.
bool Number(const std::string& text, double* out)
{
    char* end = nullptr;
    *out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

bool RgbText(const std::string& text)
{
    int rgb[3];
    char tail;
    if (std::sscanf(text.c_str(), "%d,%d,%d%c", &rgb[0], &rgb[1], &rgb[2], &tail) != 3)
        return false;
    for (int c : rgb)
        if (c < 0 || c > 255)
            return false;
    return true;
}

std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

struct IniPart {
    int group = 0;  // 0 base, 1 arm, 2 hand
    int row = 0;
    std::string file;
    double assembly[8] = {};
    PartPlacement placement;
    double limits[2] = {};
};

class DescriptionFileRobot : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list = DataFolder() + "externalarm.ini";
        ASSERT_TRUE(FileExists(m_list)) << m_list;
        std::string entry = Ini(m_list, "machinery", "file0");
        // The loader takes the entry's first folder as the model folder;
        // without one the whole entry text would prefix every part file.
        size_t slash = entry.find_first_of("\\/");
        ASSERT_NE(slash, std::string::npos) << entry;
        m_model = DataFolder() + entry;
        m_folder = DataFolder() + entry.substr(0, slash + 1);
    }

    double Value(const char* section, const std::string& key) const
    {
        double value = 0.0;
        std::string text = Ini(m_model, section, key);
        EXPECT_TRUE(Number(text, &value)) << "[" << section << "] " << key << " = " << text;
        return value;
    }

    // Every part with the keys the loader reads for it.
    std::vector<IniPart> ReadParts() const
    {
        static const char* const kAssembly[] = {"x", "y", "z", "xa", "ya", "za", "m", "l"};
        static const char* const kOffset[] = {"x", "y", "z", "xd", "yd", "zd"};
        std::vector<IniPart> parts;
        for (int group = 0; group < 3; ++group) {
            int count = static_cast<int>(Value(kGroupSections[group], "count"));
            for (int k = 1; k <= count; ++k) {
                IniPart part;
                part.group = group;
                part.row = k - 1;
                std::string prefix = kGroupPrefixes[group] + std::to_string(k);
                part.file = Ini(m_model, kGroupSections[group], "file" + std::to_string(k));
                for (int i = 0; i < 8; ++i)
                    part.assembly[i] = Value("assembly", prefix + kAssembly[i]);
                for (int i = 0; i < 6; ++i)
                    part.placement.offset[i] = static_cast<float>(Value("offset", prefix + kOffset[i]));
                part.placement.turnDegrees = static_cast<float>(Value("assemblyrotation", prefix));
                part.limits[0] = Value("rotationlimit", prefix + "d");
                part.limits[1] = Value("rotationlimit", prefix + "u");
                parts.push_back(part);
            }
        }
        return parts;
    }

    CStlMesh Mesh(const IniPart& part) const
    {
        std::vector<unsigned char> bytes = ReadFileBytes(m_folder + part.file);
        CStlMesh mesh;
        EXPECT_TRUE(mesh.Parse(bytes.data(), bytes.size())) << part.file;
        return mesh;
    }

    std::string m_list, m_model, m_folder;
};

TEST_F(DescriptionFileRobot, ExternalListNamesEachModelFileInItsOwnFolder)
{
    double count = 0.0;
    ASSERT_TRUE(Number(Ini(m_list, "machinery", "count"), &count));
    ASSERT_GE(count, 1.0);
    ASSERT_LE(count, 10.0) << "the model list holds 10 entries a source";
    for (int i = 0; i < static_cast<int>(count); ++i) {
        std::string name = Ini(m_list, "machinery", "name" + std::to_string(i));
        std::string file = Ini(m_list, "machinery", "file" + std::to_string(i));
        EXPECT_NE(name, "null") << i;
        EXPECT_TRUE(FileExists(DataFolder() + file)) << file;
        EXPECT_NE(file.find_first_of("\\/"), std::string::npos) << file;
    }
    EXPECT_TRUE(FolderExists(m_folder)) << m_folder;
}

TEST_F(DescriptionFileRobot, ModelFileHoldsEveryKeyTheLoaderReads)
{
    Value("info", "format");
    EXPECT_EQ(Value("kinetic", "file"), 0.0) << "the model moves with the default kinematics";
    EXPECT_GT(Value("kinetic", "modelKinID"), 0.0);
    std::vector<IniPart> parts = ReadParts();
    int perGroup[3] = {};
    for (const IniPart& part : parts) {
        SCOPED_TRACE(std::string(kGroupSections[part.group]) + " part " + std::to_string(part.row + 1));
        ++perGroup[part.group];
        EXPECT_TRUE(FileExists(m_folder + part.file)) << part.file;
        std::string colour = Ini(m_model, kGroupSections[part.group], "color" + std::to_string(part.row + 1));
        EXPECT_TRUE(RgbText(colour)) << colour;
        int axis = static_cast<int>(part.assembly[6]);
        EXPECT_EQ(part.assembly[6], axis) << "axis type is a whole number";
        if (part.group == 0)
            EXPECT_EQ(axis, 0) << "the base has no joint";
        else
            EXPECT_TRUE(axis >= 1 && axis <= 6) << axis;
        EXPECT_LE(part.limits[0], 0.0) << "home pose below the lower limit";
        EXPECT_GE(part.limits[1], 0.0) << "home pose above the upper limit";
    }
    // The kinematics starts each link where the one before ends, that link's
    // length up its own z: the next joint's z must be that length.
    for (size_t k = 1; k < parts.size(); ++k)
        EXPECT_EQ(parts[k].assembly[2], parts[k - 1].assembly[7]) << "part " << k + 1 << "'s z";
    EXPECT_NE(parts.back().assembly[7], 0.0) << "the tool's length reaches the tool point";
    for (int group = 0; group < 3; ++group) {
        EXPECT_GE(perGroup[group], 1) << kGroupSections[group];
        EXPECT_LE(perGroup[group], 16) << kGroupSections[group] << ": more parts than its limit table";
    }
}

TEST_F(DescriptionFileRobot, PartFilesAreClosedMeshesSymmetricAboutTheirJoints)
{
    // Links reach out along x from their joint: symmetric across y only.
    const std::map<std::string, std::vector<int>> mirrors = {
        {"base.stl", {0, 1}}, {"link1.stl", {1}}, {"link2.stl", {1}},
        {"quill.stl", {0, 1}}, {"tool.stl", {0, 1}}};
    std::vector<IniPart> parts = ReadParts();
    ASSERT_EQ(parts.size(), mirrors.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        const IniPart& part = parts[k];
        PartExpectation expect;
        expect.name = part.file;
        ASSERT_TRUE(mirrors.count(part.file)) << part.file;
        expect.mirrorAxes = mirrors.at(part.file);
        expect.placement = part.placement;
        if (k + 1 < parts.size()) {
            // The scene's step to the next part: x and y relative, z as given.
            const IniPart& next = parts[k + 1];
            expect.hasNext = true;
            expect.nextJoint = {float(next.assembly[0] - part.assembly[0]),
                                float(next.assembly[1] - part.assembly[1]), float(next.assembly[2])};
        }
        std::vector<unsigned char> bytes = ReadFileBytes(m_folder + part.file);
        ExpectRobotPart(expect, bytes.data(), bytes.size());
    }
}

struct Extent {
    double widest = 0.0;  // from the first joint's vertical axis
    double lowest = 1e30;
    double highest = -1e30;
};

// The loader sizes the work area from the assembly records alone: +-T
// across, 0..S high, T the arm's lengths (up or down) and sideways steps, S
// all lengths. The robot must fit it stretched out (its home pose), and stay
// above the floor with its linear joints at their lowest.
TEST_F(DescriptionFileRobot, WorkAreaFromLinkLengthsHoldsTheRobot)
{
    std::vector<IniPart> parts = ReadParts();
    double across = 0.0, high = 0.0;
    for (size_t k = 0; k < parts.size(); ++k) {
        const IniPart& part = parts[k];
        high += std::fabs(part.assembly[7]);
        if (part.group == 1) {
            const double* before = k > 0 ? parts[k - 1].assembly : nullptr;
            across += std::fabs(part.assembly[7]) +
                      std::hypot(part.assembly[0] - (before ? before[0] : 0.0),
                                 part.assembly[1] - (before ? before[1] : 0.0));
        }
    }
    auto extent = [&](bool lowered) {
        Extent e;
        double z = 0.0;
        for (const IniPart& part : parts) {
            z += part.assembly[2];
            if (lowered && static_cast<int>(part.assembly[6]) == 6)
                z += part.limits[0];
            CStlMesh mesh = Mesh(part);
            StlBox box = mesh.Bounds();
            for (const StlFacet& f : mesh.Facets())
                for (const StlPoint& p : f.vertex) {
                    StlPoint q = PlacePoint(box, part.placement, p);
                    e.widest = std::max(e.widest, std::hypot(part.assembly[0] + q[0], part.assembly[1] + q[1]));
                    e.lowest = std::min(e.lowest, z + q[2]);
                    e.highest = std::max(e.highest, z + q[2]);
                }
        }
        return e;
    };
    Extent home = extent(false);
    EXPECT_LE(home.widest, across);
    EXPECT_LE(home.highest, high);
    EXPECT_GE(extent(true).lowest, 0.0) << "the tool goes through the floor";
}

}  // namespace
