// A syntax error on line 3.
outlets = 2;
var x = ;
