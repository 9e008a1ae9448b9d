// The entry point, which the application calls with each new document, theme or language.

const baseFontSize = 14.5;
const copiedMilliseconds = 1400;

function renderPlain(content) {
    return element('pre', esc(content), 'plain-pre');
}

function renderFormat({content, format, copyLabel}) {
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
        return renderPlain(content);
    }
}

/** A document that is too much for its format can still be read as text. */
function renderContent(payload) {
    beginRendering();
    if (!payload.content?.trim())
        return element('div', esc(payload.emptyLabel), 'empty');
    try {
        return renderFormat(payload);
    } catch {
        return renderPlain(payload.content);
    }
}

function copyFrom(button, {copyLabel, copiedLabel}) {
    window.copyCode?.postMessage(codeStore[button.dataset.cid] ?? '');
    button.textContent = copiedLabel;
    setTimeout(() => button.textContent = copyLabel, copiedMilliseconds);
}

/** Hands each clicked link to the application with the words that it shows, which decide whether it asks first. */
function followLink(event) {
    const link = event.target.closest?.('a[href]');
    if (!link || event.button > 1 || !window.openLink)
        return;
    event.preventDefault();
    window.openLink.open(link.href, link.textContent);
}

document.addEventListener('click', followLink);
document.addEventListener('auxclick', followLink);

window.__renderPlexoraDoc = payload => {
    const container = document.getElementById('container');
    document.body.className = payload.dark ? 'dark' : '';
    container.style.maxWidth = ['csv', 'tsv'].includes(payload.format) ? '100%' : `${payload.maxWidth}px`;
    container.style.fontSize = `${baseFontSize * (payload.zoom || 1)}px`;
    container.innerHTML = renderContent(payload);
    for (const button of container.querySelectorAll('.copy-btn'))
        button.onclick = () => copyFrom(button, payload);
};
