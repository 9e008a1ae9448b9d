// CSV and TSV, as a table.

/** With the header. The summary still counts every row. */
const mostRows = 400;

function parseDelimited(text, separator) {
    const rows = [];
    let row = [];
    let cell = '';
    let inQuotes = false;
    const endCell = () => {
        row.push(cell);
        cell = '';
    };
    const endRow = () => {
        endCell();
        if (row.some(value => value.trim() !== ''))
            rows.push(row);
        row = [];
    };

    for (let at = 0; at < text.length; ++at) {
        const character = text[at];
        if (inQuotes && character === '"' && text[at + 1] === '"')
            cell += text[++at];
        else if (character === '"')
            inQuotes = !inQuotes;
        else if (inQuotes)
            cell += character;
        else if (character === separator)
            endCell();
        else if (character === '\n')
            endRow();
        else if (character !== '\r')
            cell += character;
    }
    endRow();
    return rows;
}

function renderCSV(text, separator) {
    const rows = parseDelimited(text, separator);
    if (rows.length === 0)
        return '';
    const shown = rows.slice(0, mostRows);
    const columns = [...Array(Math.max(...shown.map(row => row.length))).keys()];
    const summary = `${rows.length} rows · ${columns.length} cols`
        + (rows.length > mostRows ? ` (showing first ${mostRows})` : '');

    const [titles, ...records] = shown;
    const header = [
        tableCell('th', '#', 'row-num'),
        ...columns.map(column => tableCell('th', esc(titles[column] || `Col ${column + 1}`))),
    ];
    const body = records.map((record, index) => [
        tableCell('td', index + 1, 'row-num'),
        ...columns.map(column => tableCell('td', esc(record[column] ?? ''))),
    ]);
    return element('div', summary, 'meta-pill') + renderTable(header, body);
}
