// The pieces of HTML that all formats share. Each piece of document text passes through esc() exactly once.

/** What the copy buttons of the current rendering copy, by their data-cid. */
const codeStore = [];

/** Short rows are filled up to the width of their table, so a small text can ask for billions of cells. */
const mostCells = 200_000;
let cellCount = 0;

function beginRendering() {
    codeStore.length = 0;
    cellCount = 0;
}

function esc(value) {
    return String(value).replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');
}

function element(tag, html, className) {
    return `<${tag}${className ? ` class="${className}"` : ''}>${html}</${tag}>`;
}

function renderCodeCard(language, code, copyLabel, codeHtml = esc(code)) {
    const index = codeStore.push(code) - 1;
    const head = element('span', esc(language || 'text'), 'code-lang')
        + `<button class="copy-btn" data-cid="${index}">${esc(copyLabel)}</button>`;
    return element('div', element('div', head, 'code-head') + element('pre', element('code', codeHtml)), 'code-card');
}

/** Throws once the rendering has more cells than the engine can lay out. */
function tableCell(tag, html, className) {
    if (++cellCount > mostCells)
        throw new RangeError('Too many cells');
    return element(tag, html, className);
}

/** `header` and each of `rows` are lists of finished cells. */
function renderTable(header, rows) {
    const row = cells => element('tr', cells.join(''));
    const table = element('thead', row(header)) + element('tbody', rows.map(row).join(''));
    return element('div', element('table', table), 'table-wrap');
}
