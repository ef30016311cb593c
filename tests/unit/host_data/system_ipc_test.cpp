// Named semaphores, shared memory and processes through the public interface: names that could
// reach another path refused, counts and blocks shared between two handles as between two
// processes, the maker's close removing the name, and launching and killing refused.
#include "host_data_support.h"

#include "ext_sysprocess.h"
#include "ext_syssem.h"
#include "ext_sysshmem.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Semaphores, shared memory and process queries are tried against the real system. Two handles
// opened on one name stand in for two processes, so a change made through one must be seen through
// the other. Names carry the process id, because they are visible to the whole machine and two
// runs would otherwise meet. Refusals are checked twice, by the returned value and by the number
// of error lines the fixture collected, so the order of calls and counts matters.
class SystemIpcTest : public HostDataTest {
protected:
    // A name no other run of the suite uses at the same time.
    std::string unique(const char *what) const {
        return "/maxhost-test-" + std::string(what) + "-" + std::to_string(getpid());
    }
};

TEST_F(SystemIpcTest, NamesThatCouldReachAnotherPathAreRefused) {
    // Slashes inside, doubled or at the end, and names with nothing after the slash: one leading
    // slash is the only one allowed.
    for (const char *name : {"/a/b", "a/b", "../x", "//x", "/", "", "x/"}) {
        // A non-null start value shows that a refused call sets the handle to null and does not
        // merely leave it alone.
        t_syssem sem = reinterpret_cast<t_syssem>(1);
        EXPECT_EQ(syssem_create(&sem, name, 0, 1), MAX_ERR_GENERIC) << name;
        EXPECT_EQ(sem, nullptr) << name;
        t_sysshmem mem = reinterpret_cast<t_sysshmem>(1);
        EXPECT_EQ(sysshmem_alloc(&mem, name, 16, 0), MAX_ERR_GENERIC) << name;
        EXPECT_EQ(mem, nullptr) << name;
    }
    t_syssem sem = nullptr;
    EXPECT_EQ(syssem_open(&sem, nullptr, 0), MAX_ERR_GENERIC);
    // Seven names refused twice make 14, and the null name makes 15.
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 15u) << "each refusal says why";
    EXPECT_EQ(syssem_post(nullptr), MAX_ERR_INVALID_PTR);
    EXPECT_EQ(sysshmem_getptr(nullptr), nullptr);
}

TEST_F(SystemIpcTest, ASemaphoreCountsAcrossTwoHandles) {
    const std::string name = unique("sem");
    t_syssem maker = nullptr, other = nullptr;
    ASSERT_EQ(syssem_create(&maker, name.c_str(), 0, 1), MAX_ERR_NONE);
    // Without the leading '/' the name is the same one.
    ASSERT_EQ(syssem_open(&other, name.c_str() + 1, 0), MAX_ERR_NONE);
    // Takes the single count through one handle, so the try through the other finds 0.
    EXPECT_EQ(syssem_trywait(other), MAX_ERR_NONE);
    EXPECT_EQ(syssem_trywait(maker), MAX_ERR_GENERIC) << "the count was 1";
    // The post has to come before the wait, which would otherwise block the test for good.
    EXPECT_EQ(syssem_post(maker), MAX_ERR_NONE);
    EXPECT_EQ(syssem_wait(other), MAX_ERR_NONE);
    EXPECT_EQ(syssem_close(other), MAX_ERR_NONE);
    // Closing both handles leaves the name in place: the unlink below succeeds only because the
    // file is still there.
    EXPECT_EQ(syssem_close(maker), MAX_ERR_NONE);
    // Leave nothing in /dev/shm: the test removes the name it made.
    EXPECT_EQ(::unlink(("/dev/shm/sem." + name.substr(1)).c_str()), 0);
    t_syssem gone = nullptr;
    EXPECT_EQ(syssem_open(&gone, name.c_str(), 0), MAX_ERR_GENERIC);
}

TEST_F(SystemIpcTest, SharedMemoryIsOneBlockUntilItsMakerCloses) {
    const std::string name = unique("shm");
    t_sysshmem maker = nullptr, reader = nullptr, twice = nullptr;
    ASSERT_EQ(sysshmem_alloc(&maker, name.c_str(), 100, 0), MAX_ERR_NONE);
    // The size is the one asked for, not one rounded up to whole memory pages.
    EXPECT_EQ(sysshmem_getsize(maker), 100u);
    EXPECT_EQ(static_cast<char *>(sysshmem_getptr(maker))[99], 0) << "a new block is zeroed";
    EXPECT_EQ(sysshmem_alloc(&twice, name.c_str(), 100, 0), MAX_ERR_GENERIC)
        << "a name in use stays its maker's";
    ASSERT_EQ(sysshmem_open(&reader, name.c_str(), SYSSHMEM_FLAGS_READONLY), MAX_ERR_NONE);
    EXPECT_EQ(sysshmem_getsize(reader), 100u);
    // Written through the maker, because the reader's mapping is read-only.
    std::strcpy(static_cast<char *>(sysshmem_getptr(maker)), "shared");
    EXPECT_STREQ(static_cast<char *>(sysshmem_getptr(reader)), "shared");
    EXPECT_EQ(sysshmem_close(maker), MAX_ERR_NONE);
    EXPECT_STREQ(static_cast<char *>(sysshmem_getptr(reader)), "shared")
        << "an open mapping outlives the name";
    EXPECT_EQ(sysshmem_close(reader), MAX_ERR_NONE);
    // The maker's close removed the name, even though the reader was still open at that time.
    EXPECT_EQ(sysshmem_open(&reader, name.c_str(), 0), MAX_ERR_GENERIC) << "the name is gone";
    // A block of size 0 is refused.
    EXPECT_EQ(sysshmem_alloc(&twice, unique("zero").c_str(), 0, 0), MAX_ERR_GENERIC);
}

TEST_F(SystemIpcTest, ProcessesAreAskedAboutButNeverStartedOrStopped) {
    const long self = sysprocess_getcurrentid();
    EXPECT_EQ(self, static_cast<long>(getpid()));
    EXPECT_NE(sysprocess_isrunning(self), 0);
    EXPECT_EQ(sysprocess_isrunning(0), 0);
    // A value the call must leave alone while the process runs.
    long retval = -1;
    EXPECT_NE(sysprocess_isrunning_with_returnvalue(self, &retval), 0);
    EXPECT_EQ(retval, -1) << "a running process has no return value yet";
    EXPECT_EQ(sysprocess_fitsarch(self), 1);

    char *path = nullptr;
    ASSERT_EQ(sysprocess_getpath(self, &path), 0);
    ASSERT_NE(path, nullptr);
    // Compared with 0 and not with self, since another process may be running the same program.
    EXPECT_NE(sysprocess_getid(path), 0) << path;
    sysmem_freeptr(path);
    // path was freed above, so the null check shows that the failed call resets it.
    EXPECT_NE(sysprocess_getpath(-5, &path), 0);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(sysprocess_getid("/no/such/program"), 0);

    // Nothing so far may have posted an error, so the four lines counted below belong to the four
    // refused calls.
    EXPECT_TRUE(textsAt(MAXHOST_ERROR).empty());
    // A launch answers 0 when refused, while kill and activate answer non-zero.
    EXPECT_EQ(sysprocess_launch("/bin/true", ""), 0);
    EXPECT_EQ(sysprocess_launch_withflags("/bin/true", "", SYSPROCESS_LAUNCHFLAGS_NOWINDOW), 0);
    EXPECT_NE(sysprocess_kill(self), 0);
    EXPECT_NE(sysprocess_activate(self), 0);
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 4u) << "each refusal says so";
    EXPECT_NE(sysprocess_isrunning(self), 0);
}

} // namespace
