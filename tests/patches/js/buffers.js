// Buffer on a buffer~: its size, samples written and read back, a message to it.
function show(name) {
    var b = new Buffer(name);
    post("channels", b.channelcount(), "frames", b.framecount(), "ms", b.length(), "\n");
}
function write(name) {
    var b = new Buffer(name);
    b.poke(1, 0, [0.5, -0.25, 1]);
    b.poke(2, 1, 0.75);
    post("read", b.peek(1, 0, 4), b.peek(2, 1), b.peek(1, 99), "\n");
}
function grow(name) { new Buffer(name).send("sizeinsamps", 8); }
function missing() { new Buffer("nobody").peek(1, 0); }
function badchannel(name) { new Buffer(name).peek(3, 0); }
