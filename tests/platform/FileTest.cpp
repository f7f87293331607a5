/*
 * Checks the binary reading and writing helpers, the file class and the private temporary folder,
 * from the byte order in memory up to the state on disk. Values go through WriteLE and ReadLE into
 * a memory or disk file, and failures are checked by their cause and file name. The folder tests
 * remove or replace the real folder that the other tests here also use, so asking for a path has
 * to make it again.
 */
#include "common/NamedPipe.h"
#include "platform/BinaryIO.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

TEST(BinaryIO, FieldsAreLittleEndianWhateverTheHost) {
    CMemFile f;
    WriteLE<int32_t>(f, -2);
    WriteLE<uint16_t>(f, 0x1234);
    WriteLE<double>(f, 1.5);
    // -2 is FFFFFFFE and so starts with FE; 0x1234 becomes 34 12. The double 1.5 is
    // 3FF8000000000000, which puts six zero bytes before F8 3F.
    const std::vector<BYTE> expect = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0,
                                      0,    0,    0,    0,    0,    0xF8, 0x3F};
    EXPECT_EQ(f.Data(), expect);

    f.SeekToBegin();
    EXPECT_EQ(ReadLE<int32_t>(f), -2);
    EXPECT_EQ(ReadLE<uint16_t>(f), 0x1234);
    EXPECT_EQ(ReadLE<double>(f), 1.5);
}

TEST(BinaryIO, ShortReadRaisesInvalidFileWithPath) {
    CMemFile f(std::vector<BYTE>{1, 2, 3}, "short.vtb");
    int32_t v = 7;
    // The Try form reports a short read by its result and leaves the variable untouched. ReadLE
    // has no result to spare for that, so it throws; -1 stands in the exception since no system
    // call failed.
    EXPECT_FALSE(TryReadLE(f, v));
    EXPECT_EQ(v, 7);
    f.SeekToBegin();
    try {
        ReadLE<int32_t>(f);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
        EXPECT_EQ(e.m_lOsError, -1);
        EXPECT_EQ(e.m_strFileName, "short.vtb");
    }
}

TEST(File, DiskRoundTripAndRemaining) {
    std::string path = GetPrivateTempPath("roundtrip.bin");
    ASSERT_FALSE(path.empty());
    {
        CFile out(path, CFile::modeCreate | CFile::modeWrite);
        WriteLE<uint32_t>(out, 0xDEADBEEF);
        WriteLE<uint8_t>(out, 9);
    }
    CFile in(path, CFile::modeRead);
    EXPECT_EQ(in.GetLength(), 5u);
    EXPECT_EQ(ReadLE<uint32_t>(in), 0xDEADBEEFu);
    EXPECT_EQ(in.GetRemaining(), 1u);
    EXPECT_EQ(ReadLE<uint8_t>(in), 9);
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(File, OpenMissingReportsCause) {
    CFile f;
    CFileException e;
    // Given an exception object, Open fills it in and returns false instead of throwing.
    EXPECT_FALSE(f.Open(GetPrivateTempPath("missing.bin"), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
}

TEST(File, OnlyARegularFileOpensAndNothingWaitsOnAPipe) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(GetPrivateTempFolder()) / "not-regular";
    fs::create_directories(folder);
    // Opening a named pipe normally blocks until the other end is opened too, and nobody opens it
    // here. Open has to refuse it without waiting, as it refuses a folder and a device.
    CNamedPipe pipe(folder / "pipe.vtb");
    ASSERT_TRUE(pipe.IsMade());
    const UINT modes[] = {CFile::modeRead, CFile::modeCreate | CFile::modeWrite,
                          CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate};
    for (const std::string& path :
         {pipe.Path().string(), folder.string(), std::string("/dev/null")})
        for (const UINT mode : modes) {
            SCOPED_TRACE(path + ", mode " + std::to_string(mode));
            CFile file;
            CFileException error;
            // Starts as TRUE so that the check below fails if the call did not set it.
            BOOL opened = TRUE;
            EXPECT_TRUE(pipe.FinishesAlone([&] { opened = file.Open(path, mode, &error); }));
            EXPECT_FALSE(opened);
            EXPECT_FALSE(file.IsOpen());
            EXPECT_EQ(error.m_cause, CFileException::invalidFile);
            EXPECT_EQ(error.m_strFileName, path);
        }
    // The modes that create or truncate must not have replaced the pipe with a regular file.
    EXPECT_TRUE(fs::is_fifo(pipe.Path()));
}

TEST(TempFolder, IsPrivateAndNamesCannotEscape) {
    namespace fs = std::filesystem;
    const std::string folder = GetPrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    auto perms = fs::status(folder).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    // Just the last part of the name is used, so the path stays inside the folder. A last part of
    // ".." would lead out of it and is replaced by "file".
    EXPECT_EQ(GetPrivateTempPath("../../etc/passwd"), folder + "/passwd");
    EXPECT_EQ(GetPrivateTempPath(".."), folder + "/file");
}

// A cleaner of old temporary files may remove the folder while the program runs.
TEST(TempFolder, IsMadeAgainWhenRemovedOrReplaced) {
    namespace fs = std::filesystem;
    const std::string folder = GetPrivateTempFolder();
    ASSERT_FALSE(folder.empty());
    fs::remove_all(folder);
    EXPECT_EQ(GetPrivateTempPath("a.gif"), folder + "/a.gif") << "the same name again";
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);

    // Something else under its name: a new folder of its own, the file left alone.
    fs::remove_all(folder);
    std::ofstream(folder) << "not ours";
    // The name is now taken by a regular file, so the folder gets another name, and later paths
    // such as the one for b.gif must lead into the new one.
    const std::string made = GetPrivateTempFolder();
    ASSERT_FALSE(made.empty());
    EXPECT_NE(made, folder);
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_TRUE(fs::is_regular_file(folder));
    EXPECT_TRUE(std::ofstream(GetPrivateTempPath("b.gif")) << "written");
    fs::remove(folder);
}
