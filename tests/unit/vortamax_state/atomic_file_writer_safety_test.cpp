// The file writer on a shared machine: links, pipes and sockets, the standard streams, long
// names, pre-made temporary names, folders it may not write, and files of other users.
#include "vortamax/AtomicFileWriter.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Serves as user id and as group id: AsNobody switches to it, and the tests that need root hand
// files and links to it.
constexpr uid_t kNobody = 65534;

// Gives each test a fresh folder of its own, so at() builds paths inside it and Names() lists just
// what the test and the writer left there. Write runs the writer from opening to Commit and merges
// a refused opening and a failed commit into one false; tests that need the error number build the
// writer themselves. Tests tell a rewrite in place from a replacement by comparing Inode before
// and after.
class AtomicFileWriterSafety : public ::testing::Test {
protected:
    std::string folder;

    void SetUp() override {
        // mkdtemp puts the real name over the six X's, so this must be a writable array, and
        // folder can take it only after the call.
        char pattern[] = "/tmp/afw-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // A test may have taken the write permission from the folder, and without it an ordinary
        // user's rm could not remove the entries.
        chmod(folder.c_str(), 0700);
        const std::string cleanup = "rm -rf '" + folder + "'";
        if (std::system(cleanup.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << folder;
    }

    std::string at(const std::string &name) const { return folder + "/" + name; }

    static bool Write(const std::string &path, const std::string &text) {
        vortamax::AtomicFileWriter writer(path);
        if (!writer.IsOpen())
            return false;
        writer.Stream() << text;
        return writer.Commit();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR *d = opendir(folder.c_str())) {
            // Only the two standard entries are left out, so a hidden temporary file whose name
            // starts with a dot is counted as well.
            while (dirent *e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }

    static ino_t Inode(const std::string &path) {
        // stat follows links, so a link gives the number of the file it leads to. The same number
        // after a write means the file was rewritten in place, as a renamed file would bring its
        // own; 0 means the path could not be looked up.
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
    }
};

// Runs body in a child process (as another user, with a file size limit...) and answers its
// exit status: what the child changes about itself stays out of the test process.
int InChild(const std::function<int()> &body) {
    // Text still buffered at the fork would be copied into the child and could be printed a second
    // time by a body that flushes stdout.
    std::fflush(nullptr);
    const pid_t pid = fork();
    // _exit flushes no stdio buffers and runs no exit handlers, so a body that prints must flush
    // by itself. Test failures recorded in the child would be lost with it, which is why a body
    // reports by number.
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // 100 marks a child that did not exit by itself, for example one killed by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

int AsNobody(const std::function<int()> &body) {
    return InChild([&] {
        // The group goes first: once the user id is no longer root's, changing the group would be
        // refused. 99 keeps a failed switch apart from the body's own answers.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            return 99;
        return body();
    });
}

TEST_F(AtomicFileWriterSafety, ALinkIsWrittenThroughInPlaceNeverReplaced) {
    const std::string file = at("ours.json"), link = at("state.json");
    WriteFile(file, "old\n");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    const ino_t before = Inode(file);
    ASSERT_TRUE(Write(link, "new\n"));
    struct stat st;
    // lstat looks at the link itself; stat would describe the file behind it and the link test
    // could not succeed.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(Inode(file), before);
    EXPECT_EQ(ReadFile(file), "new\n");
    // A shorter text leaves nothing of the longer one behind.
    ASSERT_TRUE(Write(link, "n\n"));
    EXPECT_EQ(ReadFile(file), "n\n");
}

// The kernel's rule for protected links, applied whatever fs.protected_symlinks says: in a
// sticky folder every user may write, a link is followed only when its owner is this user or
// the folder's owner.
TEST_F(AtomicFileWriterSafety, ALinkPlantedByAnotherUserInAStickyFolderIsNotFollowed) {
    if (geteuid() != 0)
        GTEST_SKIP() << "planting another user's link needs root";
    const std::string shared = at("shared"), file = at("ours.json"), link = shared + "/state.json";
    ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    WriteFile(file, "ours\n");
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);
    {
        vortamax::AtomicFileWriter writer(link);
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_EQ(writer.Error(), EACCES);
        EXPECT_EQ(writer.Reason(), link + " is a link in the shared folder " + shared +
                                       " made by another user: not followed");
    }
    EXPECT_EQ(ReadFile(file), "ours\n");
    // The folder's owner's link is followed, as the kernel follows it.
    ASSERT_EQ(lchown(shared.c_str(), kNobody, kNobody), 0);
    EXPECT_TRUE(Write(link, "followed\n"));
    EXPECT_EQ(ReadFile(file), "followed\n");
}

TEST_F(AtomicFileWriterSafety, PipesAndSocketsAreRefusedAtOnce) {
    const std::string fifo = at("fifo.json"), socketPath = at("socket.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less leaves at least one byte of the zeroed address after the path, which ends the
    // string, as copy adds no terminator.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // The link leads to the pipe, so the refusal has to depend on what the path resolves to, not
    // on the link.
    const std::string fifoLink = at("fifo-link.json");
    ASSERT_EQ(symlink(fifo.c_str(), fifoLink.c_str()), 0);
    for (const std::string &path : {fifo, socketPath, fifoLink}) {
        vortamax::AtomicFileWriter writer(path); // with no reader: must not block
        EXPECT_FALSE(writer.IsOpen()) << path;
        EXPECT_EQ(writer.Error(), ENOTSUP) << path;
    }
    struct stat st;
    ASSERT_EQ(stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(stat(socketPath.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    close(s);
}

TEST_F(AtomicFileWriterSafety, StandardOutputNamedIsPrintedWhereItStands) {
    const std::string file = at("printed.txt");
    for (const char *name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        const int status = InChild([&] {
            // The child's standard output becomes this file, emptied again for each of the three
            // names.
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0)
                return 2;
            std::printf("before\n"); // buffered: must come out before the text
            if (!Write(name, "{\n}\n"))
                return 3;
            // Shows that the descriptor is still open and its position has moved on: "before"
            // takes 7 bytes and the text 4, so this line starts at byte 11. Had the text gone
            // through a separate position, this line would overwrite part of it.
            std::printf("after\n");
            std::fflush(stdout);
            return 0;
        });
        EXPECT_EQ(status, 0) << name;
        EXPECT_EQ(ReadFile(file), "before\n{\n}\nafter\n") << name;
    }
}

TEST_F(AtomicFileWriterSafety, AnyValidNameIsWrittenAndNoTemporaryFileStays) {
    // 250 letters and the 5 of ".json" reach the usual limit for one name, so a temporary name
    // made by lengthening this one would be too long.
    const std::string longName = at(std::string(250, 'n') + ".json"); // 255 bytes
    ASSERT_TRUE(Write(longName, "first\n"));
    ASSERT_TRUE(Write(longName, "second\n"));
    EXPECT_EQ(ReadFile(longName), "second\n");
    {
        // Destroyed without Commit, so its text must not reach the target and its temporary file
        // must go.
        vortamax::AtomicFileWriter discarded(longName);
        discarded.Stream() << "dropped\n";
    }
    EXPECT_EQ(ReadFile(longName), "second\n");
    EXPECT_EQ(Names().size(), 1u);
}

TEST_F(AtomicFileWriterSafety, NamesMadeAheadByOthersBlockNothing) {
    const std::string target = at("state.json");
    // The names an older scheme would have picked, for every process id near ours.
    for (int pid = static_cast<int>(getpid()) - 5; pid <= static_cast<int>(getpid()) + 5; ++pid)
        for (int n = 1; n <= 20; ++n)
            WriteFile(at(".state.json.tmp" + std::to_string(pid) + "-" + std::to_string(n)), "");
    // 11 process ids with 20 numbers each make 220 names already taken, and the write must succeed
    // all the same.
    EXPECT_TRUE(Write(target, "{\n}\n"));
    EXPECT_EQ(ReadFile(target), "{\n}\n");
}

TEST_F(AtomicFileWriterSafety, AWritableFileInAFolderNotWritableIsWrittenInPlace) {
    const std::string file = at("state.json");
    WriteFile(file, "old\n");
    const ino_t before = Inode(file);
    // Root is not held back by permission bits, so under root the write is made as another user;
    // an ordinary user only needs the folder closed to writing.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0); // root's folder: nobody may not write it
        EXPECT_EQ(AsNobody([&] { return Write(file, "new\n") ? 0 : 1; }), 0);
    } else {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        EXPECT_TRUE(Write(file, "new\n"));
    }
    EXPECT_EQ(ReadFile(file), "new\n");
    EXPECT_EQ(Inode(file), before);
}

TEST_F(AtomicFileWriterSafety, AReplacedFileKeepsItsMode) {
    const std::string file = at("state.json");
    WriteFile(file, "old\n");
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_TRUE(Write(file, "new\n"));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions together with the setuid, setgid
    // and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(file), "new\n");
}

TEST_F(AtomicFileWriterSafety, AsRootAnotherUsersFileKeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const std::string file = at("theirs.json");
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0); // its owner may look in
    WriteFile(file, "old\n");
    ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(Write(file, "new\n"));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(AsNobody([&] { return ReadFile(file) == "new\n" ? 0 : 1; }), 0); // its owner reads it
}

TEST_F(AtomicFileWriterSafety, AFileWhoseOwnerCannotBeKeptIsWrittenInPlace) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs another user";
    // root's file, writable by all, in a folder all may write: nobody may write the file but
    // could not hand a replacement back to root.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::string file = at("roots.json");
    WriteFile(file, "old\n");
    ASSERT_EQ(chmod(file.c_str(), 0666), 0);
    const ino_t before = Inode(file);
    EXPECT_EQ(AsNobody([&] { return Write(file, "new\n") ? 0 : 1; }), 0);
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    // The same inode under root's ownership shows that the text went into the existing file.
    EXPECT_EQ(st.st_ino, before);
    EXPECT_EQ(ReadFile(file), "new\n");
}

TEST_F(AtomicFileWriterSafety, AWriteThatFailsMidwayKeepsTheOldContent) {
    // A file size limit makes the write fail past 64 bytes, replaced or written in place.
    const std::string file = at("state.json"), link = at("link.json");
    const std::string old = "old content\n";
    WriteFile(file, old);
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    for (const std::string &path : {file, link}) {
        const int status = InChild([&] {
            // By default this signal would kill the child at the limit; ignored, it lets the write
            // fail with an error that the writer can report.
            std::signal(SIGXFSZ, SIG_IGN);
            // The old content has 12 bytes and fits under the limit, while the new 1000 do not.
            const rlimit limit{64, 64};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 2;
            // The answer is turned round: 0 means that Write failed, as it must here.
            return Write(path, std::string(1000, 'x')) ? 1 : 0;
        });
        EXPECT_EQ(status, 0) << path;
        EXPECT_EQ(ReadFile(file), old) << path;
    }
    EXPECT_EQ(Names().size(), 2u); // no temporary file left
}

TEST_F(AtomicFileWriterSafety, AFileThisUserMayNotWriteIsRefusedAsAPlainWriteWouldBe) {
    const std::string file = at("state.json");
    WriteFile(file, "old\n");
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0); // the folder would let a rename pass by
    const auto refused = [&] {
        vortamax::AtomicFileWriter writer(file);
        // Both conditions have to hold, so a writer that refuses for another reason than missing
        // permission also counts as a failure.
        return !writer.IsOpen() && writer.Error() == EACCES ? 0 : 1;
    };
    // Root could write the file in spite of mode 0444, so under root the check runs as another
    // user.
    EXPECT_EQ(geteuid() == 0 ? AsNobody(refused) : refused(), 0);
    EXPECT_EQ(ReadFile(file), "old\n");
}

} // namespace
