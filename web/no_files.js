// The core's calls on files, in a page with no file system: the page hands
// the core the bytes of every file it reads, so a file the core is asked to
// open by name is one the browser could not read, and is not there. The
// browser is spared building a file system in memory at every start.
mergeInto(LibraryManager.library, {
  __syscall_open: function () { return -44; },    // ENOENT
  __syscall_stat64: function () { return -44; },
});
