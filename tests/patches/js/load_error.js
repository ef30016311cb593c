// An exception while the file's code runs: the box stays, with what was declared before it.
outlets = 3;
nothing.here = 1;
