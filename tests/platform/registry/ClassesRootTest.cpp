// HKEY_CLASSES_ROOT: the user's classes over the machine's.

#include "platform/registry/Registry.h"
#include "tests/platform/registry/RegistryTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

// Checks how reads, listings and writes through HKEY_CLASSES_ROOT map onto the class keys of the
// user and of the machine. The tests seed either hive through its own root key, act through the
// merged root, then look at the result through the registry calls or in the text of user.reg and
// machine.reg. Reading the files shows which hive took a write, which the merged view alone can't
// tell.
const std::string kUserClasses = "Software\\Classes\\";
const std::string kMachineClasses = "SOFTWARE\\Classes\\";

// Asks for index 0, 1, 2 and so on until a call returns anything but success, so a failure also
// ends the list. A name must fit in 63 characters and its terminator.
std::vector<std::string> subkeysOfClassesRoot()
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[64];
        // The call overwrites size with the length of the name, without the terminator, so it is
        // set back to the full buffer on each pass.
        DWORD size = sizeof name;
        if (RegEnumKeyExA(HKEY_CLASSES_ROOT, index, name, &size, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            return names;
        names.emplace_back(name, size);
    }
}

// The match is exact in case and line breaks, so a text that spans lines also proves that those
// lines are adjacent.
bool fileHolds(const std::string& path, const std::string& text)
{
    return readWholeFile(path).find(text) != std::string::npos;
}

class ClassesRootTest : public RegistryTest {};

TEST_F(ClassesRootTest, theUsersKeySuppliesTheValuesWhereItExists)
{
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kMachineClasses + "Linkbox2.Ctl", "CLSID", REG_SZ,
                       "{machine}"),
              ERROR_SUCCESS);
    // A value that only the machine's key has, to show below that the two keys are not merged
    // value by value.
    ASSERT_EQ(setValue(HKEY_LOCAL_MACHINE, kMachineClasses + "Linkbox2.Ctl", "Only", REG_SZ, "m"),
              ERROR_SUCCESS);
    EXPECT_EQ(queryValue(HKEY_CLASSES_ROOT, "Linkbox2.Ctl", "CLSID"),
              (StoredValue{REG_SZ, "{machine}"}));

    ASSERT_EQ(setValue(HKEY_CURRENT_USER, kUserClasses + "Linkbox2.Ctl", "CLSID", REG_SZ,
                       "{user}"),
              ERROR_SUCCESS);
    // The lower case path must find the same key: key names match without regard to case.
    EXPECT_EQ(queryValue(HKEY_CLASSES_ROOT, "linkbox2.ctl", "CLSID"),
              (StoredValue{REG_SZ, "{user}"}));
    LONG error = ERROR_SUCCESS;
    // The user's key hides the machine's key whole, so a value missing from it is not found,
    // though the machine still has it.
    EXPECT_FALSE(queryValue(HKEY_CLASSES_ROOT, "Linkbox2.Ctl", "Only", &error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, (kUserClasses + "Linkbox2.Ctl").c_str()),
              ERROR_SUCCESS);
    EXPECT_EQ(queryValue(HKEY_CLASSES_ROOT, "Linkbox2.Ctl", "CLSID"),
              (StoredValue{REG_SZ, "{machine}"}));
}

TEST_F(ClassesRootTest, subkeysAreThoseOfBothTheUsersFirstEachOnce)
{
    for (const char* name : {"A", "B"})
        ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, kMachineClasses + name, "v", 1), ERROR_SUCCESS);
    for (const char* name : {"b", "C"})
        ASSERT_EQ(setDword(HKEY_CURRENT_USER, kUserClasses + name, "v", 1), ERROR_SUCCESS);
    // The user's b and C come first, then the machine's A. The machine's B is left out because it
    // equals b but for case, and the user's spelling stays.
    EXPECT_EQ(subkeysOfClassesRoot(), (std::vector<std::string>{"b", "C", "A"}));
}

TEST_F(ClassesRootTest, changesGoToTheVersionThatSuppliesTheValues)
{
    ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, kMachineClasses + "OnlyMachine", "v", 1),
              ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, kMachineClasses + "Both", "v", 1), ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kUserClasses + "Both", "v", 1), ERROR_SUCCESS);

    ASSERT_EQ(setDword(HKEY_CLASSES_ROOT, "OnlyMachine", "w", 2), ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CLASSES_ROOT, "Both", "w", 3), ERROR_SUCCESS);

    // The text starts at the end of the key's header, so w must stand in that same key, right
    // after v.
    EXPECT_TRUE(fileHolds(m_dir.file("machine.reg"), "OnlyMachine]\n\"v\"=dword:00000001\n"
                                                     "\"w\"=dword:00000002"));
    EXPECT_TRUE(fileHolds(m_dir.file("user.reg"), "Both]\n\"v\"=dword:00000001\n"
                                                  "\"w\"=dword:00000003"));
    // Only the write to Both uses 3, so finding it nowhere here shows that the machine's copy was
    // left alone.
    EXPECT_FALSE(fileHolds(m_dir.file("machine.reg"), "dword:00000003"));
}

TEST_F(ClassesRootTest, aNewKeyGoesToTheMachineUnlessItsPathIsTheUsers)
{
    ASSERT_EQ(setDword(HKEY_CURRENT_USER, kUserClasses + "UserProg", "v", 1), ERROR_SUCCESS);
    ASSERT_EQ(setDword(HKEY_CLASSES_ROOT, "NewProg", "v", 1), ERROR_SUCCESS);
    // UserProg exists only in the user's classes, so the new CLSID below it goes there, while
    // NewProg has no such parent and goes to the machine.
    ASSERT_EQ(setDword(HKEY_CLASSES_ROOT, "UserProg\\CLSID", "v", 1), ERROR_SUCCESS);

    EXPECT_TRUE(fileHolds(m_dir.file("machine.reg"),
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\NewProg]"));
    EXPECT_TRUE(fileHolds(m_dir.file("user.reg"),
                          "[HKEY_CURRENT_USER\\Software\\Classes\\UserProg\\CLSID]"));
}

TEST_F(ClassesRootTest, aNewKeyIsMadeWhenNoHiveHasItsClassesKeyYet)
{
    ASSERT_EQ(setDword(HKEY_CLASSES_ROOT, "FreshProg\\CLSID", "v", 1), ERROR_SUCCESS);
    EXPECT_TRUE(fileHolds(m_dir.file("machine.reg"),
                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\FreshProg\\CLSID]"));
    EXPECT_EQ(queryValue(HKEY_CLASSES_ROOT, "FreshProg\\CLSID", "v"),
              (StoredValue{REG_DWORD, dwordBytes(1)}));
}

TEST_F(ClassesRootTest, aNewKeyGoesToTheUserWhenTheMachineMayNotBeWritten)
{
    // This write also creates machine.reg, so that chmod has a file to act on.
    ASSERT_EQ(setDword(HKEY_LOCAL_MACHINE, kMachineClasses + "Existing", "v", 1), ERROR_SUCCESS);
    ASSERT_EQ(chmod(m_dir.file("machine.reg").c_str(), 0444), 0);

    ASSERT_EQ(setDword(HKEY_CLASSES_ROOT, "NewProg", "v", 1), ERROR_SUCCESS);
    EXPECT_TRUE(fileHolds(m_dir.file("user.reg"),
                          "[HKEY_CURRENT_USER\\Software\\Classes\\NewProg]"));
    EXPECT_EQ(queryValue(HKEY_CLASSES_ROOT, "NewProg", "v"), (StoredValue{REG_DWORD, dwordBytes(1)}));

    // A key that lives in the machine's classes stays read-only.
    LONG error = ERROR_SUCCESS;
    // Only a new key falls back to the user's hive; a write to this one is refused, not diverted.
    error = setDword(HKEY_CLASSES_ROOT, "Existing", "w", 1);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
}

} // namespace
