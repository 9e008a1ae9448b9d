// The entry point, which the application calls with each new document, theme or language.

const baseFontSize = 14.5;
const copiedMilliseconds = 1400;

function renderContent({content, format, copyLabel, emptyLabel}) {
    if (!content?.trim())
        return element('div', esc(emptyLabel), 'empty');
    switch (format) {
    case 'markdown':
        return renderMarkdown(content, copyLabel);
    case 'csv':
        return renderCSV(content, ',');
    case 'tsv':
        return renderCSV(content, '\t');
    case 'json':
        return renderJSON(content, copyLabel);
    default:
        return element('pre', esc(content), 'plain-pre');
    }
}

function copyFrom(button, {copyLabel, copiedLabel}) {
    window.copyCode?.postMessage(codeStore[button.dataset.cid] ?? '');
    button.textContent = copiedLabel;
    setTimeout(() => button.textContent = copyLabel, copiedMilliseconds);
}

window.__renderPlexoraDoc = payload => {
    const container = document.getElementById('container');
    document.body.className = payload.dark ? 'dark' : '';
    container.style.maxWidth = ['csv', 'tsv'].includes(payload.format) ? '100%' : `${payload.maxWidth}px`;
    container.style.fontSize = `${baseFontSize * (payload.zoom || 1)}px`;
    codeStore.length = 0;
    container.innerHTML = renderContent(payload);
    for (const button of container.querySelectorAll('.copy-btn'))
        button.onclick = () => copyFrom(button, payload);
};
