// The subset of Markdown that documents are shown in.

/** The target of a link that may be opened, or null. */
function safeHref(target) {
    const address = target.trim();
    return /^(https?|mailto):/i.test(address) ? address : null;
}

function renderInline(text) {
    // What emphasis must not touch waits behind a placeholder such as <0>, which escaped text cannot contain.
    const placeholder = /<(\d+)>/g;
    const shielded = [];
    const shield = (html, source = '') => `<${shielded.push({html, source}) - 1}>`;
    // An unfinished link is matched too, and left as it is: trying again at each bracket in it would take minutes.
    // Parentheses in a target belong to it when they are balanced, two deep: "A_(b)" is one address.
    const linkSoFar = /\[([^\]]+)(?:\]\(((?:[^()\s]|\((?:[^()\s]|\([^()\s]*\))*\))+)(\))?)?/g;
    const link = (whole, label, target, closing) => {
        if (!closing)
            return whole;
        const href = safeHref(target.replace(placeholder, (found, index) => shielded[index].source));
        return href ? shield(`<a href="${href}">`) + label + shield('</a>') : label;
    };
    return esc(text)
        .replace(/`([^`]+)`/g, (span, code) => shield(element('code', code), span))
        .replace(linkSoFar, link)
        .replace(/\*\*([^*]+)\*\*/g, '<strong>$1</strong>')
        .replace(/__([^_]+)__/g, '<strong>$1</strong>')
        .replace(/~~([^~]+)~~/g, '<del>$1</del>')
        .replace(/(^|[^*])\*([^*]+)\*(?!\*)/g, '$1<em>$2</em>')
        .replace(placeholder, (found, index) => shielded[index].html);
}

function splitTableRow(line) {
    return line.trim().replace(/^\|/, '').replace(/\|$/, '').split('|').map(cell => cell.trim());
}

function isTableSep(line) {
    const cells = splitTableRow(line);
    return cells.length >= 2 && cells.every(cell => /^:?-{3,}:?$/.test(cell));
}

/** A cursor over the lines of a text. */
class Lines {
    constructor(text) {
        this.lines = text.split(/\r\n?|\n/);
        this.position = 0;
    }

    get atEnd() { return this.position >= this.lines.length; }
    /** The line at the cursor, trimmed. */
    get current() { return this.lines[this.position].trim(); }
    get following() { return this.lines[this.position + 1] ?? ''; }

    /** The line at the cursor as it stands, after which the cursor moves on. */
    take() { return this.lines[this.position++]; }

    takeWhile(holds) {
        const taken = [];
        while (!this.atEnd && holds(this.current))
            taken.push(this.take());
        return taken;
    }
}

const fenceMark = /^(`{3,}|~{3,})/;
const ruleMark = /^(-{3,}|\*{3,}|_{3,})$/;
const headingMark = /^(#{1,6})\s+/;
const quoteMark = /^>\s?/;
const bulletMark = /^[-*+]\s+/;
const numberMark = /^\d+[.)]\s+/;
const taskMark = /^\[([ xX])\]\s+/;

/** The lines from the cursor on that begin with `mark`, without it. */
function takeMarked(lines, mark) {
    return lines.takeWhile(line => mark.test(line)).map(line => line.trim().replace(mark, ''));
}

function renderFence(lines, copyLabel) {
    const opening = lines.take().trim();
    const code = lines.takeWhile(line => !line.startsWith(opening.slice(0, 3)));
    lines.take();
    return renderCodeCard(opening.replace(fenceMark, '').trim(), code.join('\n'), copyLabel);
}

function renderRule(lines) {
    lines.take();
    return '<hr>';
}

function renderHeading(lines) {
    const line = lines.take().trim();
    const level = line.match(headingMark)[1].length;
    return element(`h${level}`, renderInline(line.replace(headingMark, '').replace(/\s#+$/, '').trimEnd()));
}

function renderPipeTable(lines) {
    const header = splitTableRow(lines.take());
    lines.take();
    const rows = lines.takeWhile(line => line.includes('|')).map(splitTableRow);
    const cells = (tag, row) => header.map((title, column) => tableCell(tag, renderInline(row[column] ?? '')));
    return renderTable(cells('th', header), rows.map(row => cells('td', row)));
}

function renderQuote(lines) {
    return element('blockquote', takeMarked(lines, quoteMark).map(line => element('p', renderInline(line))).join(''));
}

function renderBullet(item) {
    const task = item.match(taskMark);
    if (!task)
        return element('li', renderInline(item));
    const box = task[1] === ' ' ? element('span', '', 'chk') : element('span', '✓', 'chk done');
    return element('li', box + renderInline(item.replace(taskMark, '')), 'task');
}

function renderBullets(lines) {
    return element('ul', takeMarked(lines, bulletMark).map(renderBullet).join(''));
}

function renderNumbers(lines) {
    return element('ol', takeMarked(lines, numberMark).map(item => element('li', renderInline(item))).join(''));
}

const startsWith = mark => lines => mark.test(lines.current);

/** Every block but the paragraph, in the order in which they are tried. */
const blocks = [
    {begins: startsWith(fenceMark), render: renderFence},
    {begins: startsWith(ruleMark), render: renderRule},
    {begins: startsWith(headingMark), render: renderHeading},
    {begins: lines => lines.current.includes('|') && isTableSep(lines.following), render: renderPipeTable},
    {begins: startsWith(quoteMark), render: renderQuote},
    {begins: startsWith(bulletMark), render: renderBullets},
    {begins: startsWith(numberMark), render: renderNumbers},
];

const blockAt = lines => blocks.find(block => block.begins(lines));

function renderParagraph(lines) {
    const paragraph = lines.takeWhile(line => line !== '' && !blockAt(lines));
    return element('p', paragraph.map(line => renderInline(line.trim())).join('<br>'));
}

function renderMarkdown(text, copyLabel) {
    const lines = new Lines(text);
    const rendered = [];
    while (!lines.atEnd) {
        if (lines.current === '')
            lines.take();
        else
            rendered.push((blockAt(lines)?.render ?? renderParagraph)(lines, copyLabel));
    }
    return rendered.join('\n');
}
