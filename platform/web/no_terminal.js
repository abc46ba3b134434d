// The browser has no terminal: file descriptors report "bad descriptor", so
// isatty() is 0 and the program's terminal paths (which read a key only from
// a real terminal) give up at once instead of stopping the page.
// Emscripten's own version aborts when it is built without a file system.
mergeInto(LibraryManager.library, {
  fd_fdstat_get: function (fd, pbuf) {
    return 8; // EBADF
  },
});
