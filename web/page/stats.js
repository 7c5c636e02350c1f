// The statistics window: the core lays out each unit's bar as shapes and
// words its figures; the page draws the bars, the table and the texts, and
// passes the choice of a unit whose waits the timeline marks.
const Stats = (() => {
  let frame, summary, path, bars, table, texts, actions = {};
  let chosen = -1;
  const shownBars = new Map();  // unit -> its button, with the canvas inside

  function paragraph(name) {
    const p = document.createElement('p');
    p.className = 'stats-line';
    p.dataset.name = name;
    return p;
  }

  function make(place, size, minHeight, handlers, shared) {
    actions = handlers;
    texts = shared;
    frame = Frames.make('stats', texts.caption, size[0], size[1], { closable: true, name: 'Form4' });
    Frames.place(frame, place[0], place[1]);
    summary = paragraph('Summary');
    path = paragraph('PathLine');
    bars = document.createElement('div');
    bars.setAttribute('role', 'group');
    bars.setAttribute('aria-label', texts.barsName);
    const caption = paragraph('LinksCaption');
    caption.id = 'stats-links-caption';
    caption.textContent = texts.linkTableCaption;
    table = document.createElement('table');
    table.className = 'stats-links';
    table.dataset.name = 'Links';
    table.setAttribute('aria-label', texts.linkTableName);
    frame.client.classList.add('stats-client');
    frame.client.style.minHeight = `${minHeight}px`;
    frame.client.append(summary, path, bars, caption, table);
    frame.tabOrder = () => [...bars.children];
    frame.tabStops = [];
    frame.onShow = () => sync(true);
    Room.onChange(() => sync(true));
    frame.el.hidden = true;
    return frame;
  }

  function barButton(unit) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'stats-bar';
    b.dataset.name = `Bar${unit}`;
    b.title = texts.barTip;
    b.append(document.createElement('canvas'));
    b.addEventListener('click', () => choose(unit));
    return b;
  }

  // Sharp at any scale: a pixel of the canvas for each device pixel.
  function drawBar(b, bar) {
    const canvas = b.firstChild;
    const ratio = Room.pixelRatio();
    canvas.style.width = `${bar.width}px`;
    canvas.style.height = `${bar.height}px`;
    canvas.width = Math.round(bar.width * ratio);
    canvas.height = Math.round(bar.height * ratio);
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    Timeline.paintPicture(g, bar);
  }

  function showBars(list) {
    const units = new Set(list.map((bar) => bar.unit));
    for (const [unit, b] of shownBars) {
      if (!units.has(unit)) { b.remove(); shownBars.delete(unit); }
    }
    if (chosen >= 0 && !units.has(chosen)) choose(chosen);
    list.forEach((bar, i) => {
      let b = shownBars.get(bar.unit);
      if (!b) shownBars.set(bar.unit, (b = barButton(bar.unit)));
      if (bars.children[i] !== b) bars.insertBefore(b, bars.children[i] ?? null);
      b.setAttribute('aria-label', bar.name);
      b.setAttribute('aria-pressed', String(bar.unit === chosen));
      drawBar(b, bar);
    });
    frame.tabStops = [...bars.children];
  }

  // Cells change their text in place, so that a reader in the table keeps its place.
  function showLinks(rows) {
    const same = table.rows.length === rows.length && [...table.rows].every((tr, r) => tr.cells.length === rows[r].length);
    if (same) {
      rows.forEach((row, r) => row.forEach((text, c) => showText(table.rows[r].cells[c], text)));
      return;
    }
    const [heading, ...body] = rows;
    const cell = (tag, text, scope) => {
      const c = document.createElement(tag);
      c.textContent = text;
      if (scope) c.scope = scope;
      return c;
    };
    const head = document.createElement('tr');
    head.append(...heading.map((text, i) => cell('th', text, i ? 'col' : '')));
    const lines = body.map((row) => {
      const tr = document.createElement('tr');
      tr.append(cell('th', row[0], 'row'), ...row.slice(1).map((text) => cell('td', text)));
      return tr;
    });
    table.replaceChildren(head, ...lines);
  }

  // One unit's waits at a time; the same unit again takes the marks away.
  function choose(unit) {
    chosen = chosen === unit ? -1 : unit;
    actions.choose(chosen);
    sync(true);
  }

  // always: draw again though the run and its tick stand where they stood.
  function sync(always = false) {
    if (!frame || frame.el.hidden) return;
    const figures = Core.stats(always);
    if (!figures) return;
    showText(summary, figures.summary);
    showText(path, figures.path);
    showBars(figures.bars);
    showLinks(figures.links);
  }

  return { make, sync, frame: () => frame, chosen: () => chosen };
})();
