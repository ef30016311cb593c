// Whole files through a handle: read into memory, text written with the line breaks asked for,
// copied between open files, files on memory the caller keeps, and readtohandle.
#include "host_data_support.h"
#include "scratch_folder.h"

#include "ext_path.h"

#include <cstring>
#include <fstream>
#include <string>

namespace {

// Whole-file reads, writes and copies run on a scratch folder that starts with the seven-byte file
// in.txt. SetUp turns the folder's path into the short id that the path functions take, and open
// and create use that id to hand out file handles. The test closes those handles itself, and does
// so before read looks at the result through a standard stream, independently of the functions
// under test. Buffers made along the way are freed by the test, with the call that matches how
// they were made.
class SysfileWhole : public HostDataTest {
protected:
    void SetUp() override {
        HostDataTest::SetUp();
        ASSERT_TRUE(scratch.made());
        char file[MAX_FILENAME_CHARS];
        // The trailing slash marks the whole path as a folder, so its id lands in folder and no
        // file name is left over.
        ASSERT_EQ(path_frompathname((scratch.path() + "/").c_str(), &folder, file), 0);
        std::ofstream(scratch / "in.txt") << "abc\ndef";
    }
    std::string read(const std::string &name) {
        // Binary mode keeps carriage returns as they are, which the line break cases depend on.
        std::ifstream in(scratch / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    t_filehandle open(const char *name, short perm) {
        t_filehandle f = nullptr;
        // A fatal assertion needs a void function, so a failed open is reported here and the null
        // handle is returned.
        EXPECT_EQ(path_opensysfile(name, folder, &f, perm), 0) << name;
        return f;
    }
    t_filehandle create(const char *name) {
        t_filehandle f = nullptr;
        EXPECT_EQ(path_createsysfile(name, folder, 0, &f), 0) << name;
        return f;
    }

    ScratchFolder scratch{"lumo-sysfile"};
    short folder = 0;
};

TEST_F(SysfileWhole, TheRestOfAFileIsReadIntoAHandleOrAPointer) {
    t_filehandle f = open("in.txt", PATH_READ_PERM);
    // Skips "ab", so five of the seven bytes are left to read.
    ASSERT_EQ(sysfile_setpos(f, SYSFILE_FROMSTART, 2), MAX_ERR_NONE);
    char **h = nullptr;
    ASSERT_EQ(sysfile_readtohandle(f, &h), MAX_ERR_NONE);
    // The length comes from the handle, so the check does not rely on an ending zero.
    EXPECT_EQ(std::string(*h, sysmem_handlesize(h)), "c\ndef");
    sysmem_freehandle(h);
    // The read above left the position at the end, and without going back the next one would find
    // nothing.
    ASSERT_EQ(sysfile_setpos(f, SYSFILE_FROMSTART, 0), MAX_ERR_NONE);
    char *p = nullptr;
    ASSERT_EQ(sysfile_readtoptr(f, &p), MAX_ERR_NONE);
    EXPECT_EQ(std::string(p, sysmem_ptrsize(p)), "abc\ndef");
    sysmem_freeptr(p);
    sysfile_close(f);

    char **whole = nullptr;
    long size = 0;
    ASSERT_EQ(readtohandle("in.txt", folder, &whole, &size), 0);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(std::string(*whole, static_cast<size_t>(size)), "abc\ndef");
    sysmem_freehandle(whole);
    EXPECT_NE(readtohandle("absent.txt", folder, &whole, &size), 0);
    // whole still holds the freed handle, so null here shows that the failed call cleared it.
    EXPECT_EQ(whole, nullptr);
}

TEST_F(SysfileWhole, TextIsWrittenWithTheLineBreaksAsked) {
    struct Case {
        long flags;
        const char *written;
    };
    const Case cases[] = {
        {0, "a\nb\nc\nd"},
        {TEXT_LB_UNIX, "a\nb\nc\nd"},
        {TEXT_LB_PC, "a\r\nb\r\nc\r\nd"},
        {TEXT_LB_MAC, "a\rb\rc\rd"},
    };
    // One break of each kind, CR LF, CR and LF. The CR LF pair must count as a single break, or an
    // empty line would appear between a and b.
    const char text[] = "a\r\nb\rc\nd"; // the zero after it is not written
    for (const Case &c : cases) {
        // Nine bytes: eight of text and the ending zero.
        t_handle h = sysmem_newhandle(sizeof text);
        std::memcpy(*h, text, sizeof text);
        // The same name is made again for each case, so old content must go: the PC text has ten
        // bytes and the Mac text after it seven.
        t_filehandle f = create("out.txt");
        EXPECT_EQ(sysfile_writetextfile(f, h, static_cast<t_sysfile_text_flags>(c.flags)),
                  MAX_ERR_NONE);
        sysfile_close(f);
        sysmem_freehandle(h);
        EXPECT_EQ(read("out.txt"), c.written) << c.flags;
    }
}

TEST_F(SysfileWhole, SpoolCopyCopiesWhatIsAskedAndSaysWhenTheSourceIsShort) {
    struct Case {
        t_ptr_size start, size;
        t_max_err err;
        const char *copied;
    };
    // Size 0 ignores the position 4 and copies all seven bytes. Size 3 from position 1 gives
    // "bc\n". Size 9 from position 5 finds two bytes, copies "ef" and reports an error.
    const Case cases[] = {
        {4, 0, MAX_ERR_NONE, "abc\ndef"}, // 0: all of it, from the start
        {1, 3, MAX_ERR_NONE, "bc\n"},
        {5, 9, MAX_ERR_GENERIC, "ef"},
    };
    for (const Case &c : cases) {
        t_filehandle src = open("in.txt", PATH_READ_PERM);
        t_filehandle dst = create("copy.txt");
        sysfile_setpos(src, SYSFILE_FROMSTART, static_cast<t_ptr_int>(c.start));
        EXPECT_EQ(sysfile_spoolcopy(src, dst, c.size), c.err) << c.size;
        sysfile_close(src);
        sysfile_close(dst);
        EXPECT_EQ(read("copy.txt"), c.copied) << c.size;
    }
}

TEST_F(SysfileWhole, AFileOnMemoryStaysWithinItAndLeavesItToTheCaller) {
    char data[] = "12345";
    t_filehandle f = nullptr;
    // The size 5 leaves out the literal's ending zero, so the end of file is 5.
    ASSERT_EQ(sysfile_openptrsize(data, 5, static_cast<t_sysfile_flags>(0), &f), MAX_ERR_NONE);
    t_ptr_size eof = 0;
    EXPECT_EQ(sysfile_geteof(f, &eof), MAX_ERR_NONE);
    EXPECT_EQ(eof, 5u);
    // Zeroed so that the three bytes read below are followed by a zero and compare as a string.
    char buf[8] = {};
    t_ptr_size count = 3;
    EXPECT_EQ(sysfile_read(f, &count, buf), MAX_ERR_NONE);
    EXPECT_STREQ(buf, "123");
    // count goes in as the bytes wanted and comes out as the bytes moved. The position is 3 of 5,
    // so two of these four fit.
    count = 4;
    EXPECT_NE(sysfile_write(f, &count, "abcd"), MAX_ERR_NONE) << "past the end of the memory";
    EXPECT_EQ(count, 2u) << "what fitted";
    sysfile_close(f);
    EXPECT_EQ(std::string(data, 3), "123");

    t_handle h = sysmem_newhandle(4);
    std::memcpy(*h, "wxyz", 4);
    ASSERT_EQ(sysfile_openhandle(h, static_cast<t_sysfile_flags>(0), &f), MAX_ERR_NONE);
    count = 2;
    // Writing starts at position 0 and changes the caller's own block: "wxyz" becomes "AByz".
    EXPECT_EQ(sysfile_write(f, &count, "AB"), MAX_ERR_NONE);
    sysfile_close(f);
    EXPECT_EQ(std::string(*h, 4), "AByz");
    sysmem_freehandle(h);

    ASSERT_EQ(sysfile_openptrsize(nullptr, 0, static_cast<t_sysfile_flags>(0), &f), MAX_ERR_NONE);
    count = 4;
    // Reading at the end is no error; the count of 0 is what tells the caller.
    EXPECT_EQ(sysfile_read(f, &count, buf), MAX_ERR_NONE);
    EXPECT_EQ(count, 0u) << "an empty block reads as an empty file";
    sysfile_close(f);
}

} // namespace
