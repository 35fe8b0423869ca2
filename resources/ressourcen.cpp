// Keeps the library non-empty before any resource file exists.
