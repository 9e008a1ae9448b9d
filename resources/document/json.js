// JSON, indented and coloured.

/** Indentation grows with the square of the nesting. A text that would need more is shown as it stands. */
const mostIndents = 4_000_000;

/** Only white space changes: writing the parsed value out again would round large numbers and reorder keys. */
function indentJSON(text) {
    const tokens = /"(?:\\.|[^\\"])*"|\{\s*\}|\[\s*\]|[{}[\],:]|[^\s"{}[\],:]+/g;
    let depth = 0;
    let indents = 0;
    const newLine = () => {
        indents += depth;
        if (indents > mostIndents)
            throw new RangeError('Nested too deeply');
        return '\n' + '  '.repeat(depth);
    };
    const laidOut = token => {
        switch (token) {
        case '{':
        case '[':
            ++depth;
            return token + newLine();
        case '}':
        case ']':
            --depth;
            return newLine() + token;
        case ',':
            return token + newLine();
        case ':':
            return ': ';
        default:
            return token.startsWith('"') ? token : token.replace(/\s+/, '');
        }
    };
    return text.match(tokens).map(laidOut).join('');
}

function indentedIfValid(text) {
    try {
        JSON.parse(text);
        return indentJSON(text);
    } catch {
        return text;
    }
}

function jsonTokenClass(token) {
    if (token.startsWith('"'))
        return token.endsWith(':') ? 'jk' : 'js';
    return /true|false|null/.test(token) ? 'jb' : 'jn';
}

function colourJSON(text) {
    // A string that never closes runs to the end, rather than being tried again from each quote in it.
    const token = /("(?:\\[^]|[^\\"])*(?:"(?:\s*:)?)?|\b(?:true|false|null)\b|-?\d+(?:\.\d*)?(?:[eE][+-]?\d+)?)/;
    // Splitting at a captured pattern leaves the tokens at the odd places.
    return text.split(token).map((piece, at) => at % 2 ? element('span', esc(piece), jsonTokenClass(piece)) : esc(piece)).join('');
}

function renderJSON(text, copyLabel) {
    const indented = indentedIfValid(text);
    return renderCodeCard('JSON', indented, copyLabel, colourJSON(indented));
}
