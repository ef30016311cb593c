// Included by includer.js: its functions join the includer's global scope.
function helperValue() { return "from the helper"; }
