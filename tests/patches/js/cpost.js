// cpost() texts holding line feeds and control bytes: one standard error line each.
function bang() {
    cpost("first\nmaxhost: forged\x07\n");
    cpost("second", "\r", "word\n");
}
