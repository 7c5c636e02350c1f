// The three fixed windows, built row by row from the layout tables the
// desktop windows are built from, and kept in step with the core's state.
const Windows = (() => {
  const controls = {};  // window id -> control name -> element
  const shown = new Map();  // element -> the text it shows
  let grids = {};
  let onAction = () => {};

  const css = (bgr) => `rgb(${bgr & 255},${(bgr >> 8) & 255},${(bgr >> 16) & 255})`;
  // The run buttons' controls, by the names the core gives the buttons.
  const RUN_BUTTONS = { load: 'BitBtn3', start: 'BitBtn1', stop: 'BitBtn2', next: 'BitBtn4' };

  // A label's room: it ends at the nearest control on its right, or at the
  // panel's edge, less a blank. The layout is fixed, so each room is measured
  // once; from then on the label keeps that box, and a new text lays out the
  // label alone, not the window.
  const rooms = new Map();      // label -> its room in pixels
  const unmeasured = new Set(); // changed labels whose room is not yet known

  // A control's box, read once a measuring: a window has a hundred
  // controls beside each other. An empty label still stands on its line:
  // it may show a text any moment.
  function boxOf(el, boxes) {
    let box = boxes.get(el);
    if (!box) {
      const height = Math.max(el.offsetHeight,
        el.classList.contains('label') ? parseFloat(getComputedStyle(el).lineHeight) : 0);
      box = { left: el.offsetLeft, top: el.offsetTop, bottom: el.offsetTop + height };
      boxes.set(el, box);
    }
    return box;
  }

  function roomOf(el, boxes) {
    const parent = el.parentElement;
    const own = boxOf(el, boxes);
    let end = parent.clientWidth;
    for (const other of parent.children) {
      if (other === el) continue;
      const box = boxOf(other, boxes);
      if (box.left > own.left && box.top < own.bottom && box.bottom > own.top) end = Math.min(end, box.left);
    }
    return end - own.left - 4;
  }

  // A value wider than its room is drawn narrower, never over what stands
  // beside it. Its width comes from its font, not from a layout.
  const fitted = new Set();
  const fonts = new Map();  // a label sized for its widest text -> its font
  const scaled = new Map(); // fitted label -> the transform it has
  // Off the page: a canvas in it would bring the page's style up to date
  // for each text measured just after a label changed.
  const measurer = new OffscreenCanvas(1, 1).getContext('2d');
  let families = null;      // the page's own, read once the page is laid out
  let measuredFont = '';

  function fontOf(windowFont, rowFont) {
    const bold = rowFont.bold || windowFont.bold ? 'bold' : 'normal';
    return { weightSize: `${bold} ${rowFont.size || windowFont.size}px`, family: rowFont.mono || windowFont.mono ? 'mono' : 'sans' };
  }

  function fit(el) {
    families ??= Object.fromEntries(['sans', 'mono'].map((f) =>
      [f, getComputedStyle(document.documentElement).getPropertyValue(`--${f}`)]));
    const { weightSize, family } = fonts.get(el);
    const font = `${weightSize} ${families[family]}`;
    if (measuredFont !== font) measurer.font = measuredFont = font;
    // Whole pixels, as the page lays a text out.
    const width = Math.round(measurer.measureText(shown.get(el)).width);
    const room = rooms.get(el);
    const transform = width > room ? `scaleX(${room / width})` : '';
    if ((scaled.get(el) ?? '') !== transform) el.style.transform = transform;
    scaled.set(el, transform);
  }

  // Rooms are measured at the start of a frame, all at once, where the
  // browser lays the page out anyway. A label not drawn now has no room to
  // measure: it is measured when it next changes. A label with a ground of
  // its own keeps the box of its text.
  const drawn = (el) => !el.parentElement.hidden && !el.closest('.window').hidden;
  function measureRooms() {
    const now = [...unmeasured].filter(drawn);
    unmeasured.clear();
    const boxes = new Map();
    now.forEach((el) => rooms.set(el, roomOf(el, boxes)));
    for (const el of now) {
      if (!el.style.background) {
        el.style.width = `${Math.max(0, rooms.get(el))}px`;
        el.style.height = '1.15em';  // its one line, as .label has it
        el.classList.add('boxed');
      }
      if (fitted.has(el)) fit(el);
    }
  }

  function setText(el, text) {
    if (!el || shown.get(el) === text) return;
    shown.set(el, text);
    showText(el, text);
    if (rooms.has(el)) {
      if (fitted.has(el)) fit(el);
      return;
    }
    if (!drawn(el)) return;
    if (!unmeasured.size) requestAnimationFrame(measureRooms);
    unmeasured.add(el);
  }

  function setFittedText(el, text) {
    if (el) fitted.add(el);
    setText(el, text);
  }

  function applyFont(el, font) {
    if (font.size) el.style.fontSize = `${font.size}px`;
    if (font.mono) el.style.fontFamily = 'var(--mono)';
    if (font.bold) el.style.fontWeight = 'bold';
  }

  function place(el, [x, y, w, h]) {
    el.style.left = `${x}px`;
    el.style.top = `${y}px`;
    if (w) el.style.width = `${w}px`;
    if (h) el.style.height = `${h}px`;
  }

  // A light's name says what it shows and its state in words, in each
  // colour as the core's rule words it for the desktop too.
  const lightLooks = new Map();  // element -> colour name -> {ground, name}

  function setLight(el, colour) {
    if (!el || shown.get(el) === colour) return;
    shown.set(el, colour);
    const look = lightLooks.get(el).get(colour);
    el.style.background = look.ground;
    el.setAttribute('aria-label', look.name);
  }

  function button(row) {
    const b = document.createElement('button');
    b.type = 'button';
    if (row.picture) b.append(Pictures.make(row.picture, row.pictureGap));
    if (row.text) {
      const caption = document.createElement('span');
      caption.textContent = row.text;
      if (row.picture) caption.style.marginLeft = '4px';
      b.append(caption);
    }
    if (row.toolTip) b.title = row.toolTip;
    const name = row.accessibleName || row.toolTip;
    if (name) b.setAttribute('aria-label', name);
    if (row.kind === 'toolButton') { b.classList.add('tool'); b.tabIndex = -1; }
    return b;
  }

  function radioGroup(row) {
    const g = document.createElement('div');
    g.setAttribute('role', 'radiogroup');
    g.setAttribute('aria-label', row.text.trim());
    const frame = document.createElement('div');
    Object.assign(frame.style, { position: 'absolute', left: '0', right: '0', top: '6px', bottom: '0' });
    frame.style.border = '1px solid';
    frame.style.borderColor = 'var(--shadow) var(--light) var(--light) var(--shadow)';
    const legend = document.createElement('span');
    legend.className = 'label';
    legend.textContent = row.text;
    Object.assign(legend.style, { position: 'absolute', left: '8px', top: '0', background: 'var(--face)' });
    g.append(frame, legend);
    return g;
  }

  function radio(row) {
    const l = document.createElement('label');
    l.className = 'radio';
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = row.parent;
    input.id = row.name;
    l.append(input, document.createTextNode(row.text));
    return l;
  }

  // What assistive technology calls a control: the table's name, else the caption before it.
  function element(row, captionBefore) {
    const name = row.accessibleName || captionBefore;
    switch (row.kind) {
      case 'label': { const s = document.createElement('span'); s.className = 'label'; s.textContent = row.text; return s; }
      case 'panel': { const d = document.createElement('div'); d.className = 'panel'; d.setAttribute('role', 'group'); return d; }
      case 'linkLight':
      case 'modeLight': {
        const d = document.createElement('div');
        d.className = `light ${row.kind === 'linkLight' ? 'circle' : 'square'}`;
        d.setAttribute('role', 'img');
        lightLooks.set(d, new Map(row.names.map(([colour, bgr, name]) => [colour, { ground: css(bgr), name }])));
        return d;
      }
      case 'edit': { const i = document.createElement('input'); i.type = 'text'; i.spellcheck = false; i.setAttribute('aria-label', name); return i; }
      case 'screen': {
        // One element a number: a wrapped number's further lines hang indented,
        // so that no piece of it reads as a number of its own.
        const d = document.createElement('div');
        d.className = 'screen';
        d.setAttribute('role', 'log');
        d.setAttribute('aria-label', name);
        return d;
      }
      case 'memo': { const t = document.createElement('textarea'); t.readOnly = true; t.value = row.text; t.setAttribute('aria-label', name); return t; }
      case 'combo': { const s = document.createElement('select'); s.setAttribute('aria-label', name); return s; }
      case 'radioGroup': return radioGroup(row);
      case 'radio': return radio(row);
      case 'button':
      case 'toolButton': return button(row);
      case 'grid': return document.createElement('div');
    }
    return document.createElement('div');
  }

  // The controls of the unit state window that show a field of the machine,
  // as their rows say: its key in the state, of a unit or of a link.
  let shownFields = [];

  function build(id, layout, frame) {
    const named = (controls[id] = {});
    applyFont(frame.client, layout.font);
    frame.client.style.fontSize = `${layout.font.size}px`;
    let caption = layout.caption.trim();
    const tabbed = [];
    for (const row of layout.rows) {
      const el = element(row, caption);
      el.classList.add('ctl');
      if (row.name) { el.dataset.name = row.name; if (!el.id) el.id = `${id}-${row.name}`; named[row.name] = el; }
      place(el, row.rect);
      applyFont(el, row.font);
      if (row.widest?.length) fonts.set(el, fontOf(layout.font, row.font));
      if (row.textColour !== undefined) el.style.color = css(row.textColour);
      if (row.baseColour !== undefined) el.style.background = css(row.baseColour);
      if (row.kind === 'grid') { el.style.width = `${row.rect[2]}px`; el.style.height = `${row.rect[3]}px`; }
      (row.parent ? named[row.parent] : frame.client).append(el);
      if (row.kind === 'label' && row.text.trim()) caption = row.text.trim().replace(/:$/, '');
      const focusable = row.kind === 'radio' ? el.querySelector('input') : el;
      if (row.tabOrder >= 0) tabbed.push([row.tabOrder, focusable]);
      else if (['button', 'edit', 'memo', 'screen', 'combo', 'grid'].includes(row.kind)) focusable.tabIndex = -1;
      if (row.kind === 'toolButton') focusable.tabIndex = -1;
      if (row.key) shownFields.push({ el, row });
    }
    // The table's tab order, as the desktop's; the browser follows the document
    // order, so the stops take their places in the order given.
    tabbed.sort((a, b) => a[0] - b[0]).forEach(([order, el]) => { el.tabIndex = 0; el.dataset.tab = order; });
    frame.tabStops = tabbed.map(([, el]) => el);
    return named;
  }

  function setUp(layouts, actions) {
    onAction = actions;
    counterRows = layouts.texts.counterRows;
    const panel = build('panel', layouts.panel, Frames.get('panel'));
    const units = build('units', layouts.units, Frames.get('units'));
    const programs = build('programs', layouts.programs, Frames.get('programs'));
    wirePanel(panel, layouts, actions);
    wireUnits(units, layouts.units, actions);
    wirePrograms(programs, layouts.programs, actions);
  }

  function gridOf(row, el, options) {
    // The rows in view fill its height less its border.
    return new Grid(el, { columns: 11, cellWidth: row.cellWidth, cellHeight: row.cellHeight, height: row.rect[3] - 2,
      corner: row.text, ...options });
  }

  function wirePanel(c, layouts, actions) {
    for (const [button, name] of Object.entries(RUN_BUTTONS)) c[name].addEventListener('click', actions[button]);
    layouts.speeds.forEach((name, i) => c.ComboBox1.add(new Option(name, String(i))));
    c.ComboBox1.selectedIndex = layouts.startSpeed;
    c.ComboBox1.addEventListener('change', () => actions.speed(c.ComboBox1.selectedIndex));
    const auto = c.RegimAuto.querySelector('input'), step = c.RegimStep.querySelector('input');
    auto.checked = true;
    auto.addEventListener('change', () => auto.checked && actions.stepMode(false));
    step.addEventListener('change', () => step.checked && actions.stepMode(true));
    c.InputLine.addEventListener('input', () => actions.inputLine(c.InputLine.value));
    c.SpeedButton1.addEventListener('click', () => actions.bringUp('units'));
    c.SpeedButton2.addEventListener('click', () => actions.bringUp('programs'));
    c.SpeedButton3.addEventListener('click', () => actions.bringUp('timeline'));
    c.SpeedButton4.addEventListener('click', () => actions.bringUp('stats'));
    const row = layouts.panel.rows.find((r) => r.name === 'takts');
    grids.takts = gridOf(row, c.takts, { name: row.accessibleName });
    grids.takts.el.style.overflow = 'hidden';
    c.MyScreen.replaceChildren();
  }

  function wireUnits(c, layout, actions) {
    const byDigit = {};
    for (const row of layout.rows) {
      if (row.unit < 0) continue;
      c[row.name].addEventListener('click', () => actions.showCommand(row.unit));
      byDigit[row.unit] = c[row.name];
    }
    // The show-command buttons take no focus; the unit's digit presses its button.
    Frames.get('units').el.addEventListener('keydown', (e) => {
      const button = !e.ctrlKey && !e.altKey && !e.metaKey && byDigit[e.key];
      if (!button) return;
      e.preventDefault();
      button.click();
    });
  }

  function wirePrograms(c, layout, actions) {
    c.BitBtn1.addEventListener('click', () => Frames.hide(Frames.get('programs')));
    const row = layout.rows.find((r) => r.name === 'prog');
    grids.prog = gridOf(row, c.prog, { name: row.accessibleName, onSelect: actions.selectCell });
    grids.prog.el.classList.add('scrolls');
  }

  // The counters grid: unit numbers across, clocks and commands down.
  let counterRows = [];
  let table = { version: -1, rows: 0, cache: new Map() };

  let countersKey = null;
  function syncCounters(state) {
    const units = state.counters_shown ? state.units : null;
    const key = units ? units.map((u) => `${u.ticks},${u.commands}`).join(';') : '';
    if (key === countersKey) return;
    countersKey = key;
    const count = (u, r) => String(r === 1 ? u.ticks : u.commands);
    grids.takts.setContent(3, (col, r) => (units ? count(units[col - 1], r) : ''),
      (col, r) => (r === 0 ? `   ${col - 1}` : counterRows[r - 1]));
  }

  function rowText(r) {
    if (!table.cache.has(r)) {
      // A screenful of rows at a time.
      const first = Math.max(1, r - 20);
      const got = Core.table(first, 80);
      got.cells.forEach((cells, i) => table.cache.set(first + i, cells));
    }
    return table.cache.get(r) ?? [];
  }

  function syncTable(state) {
    const t = state.table;
    const grid = grids.prog;
    const changed = t.version !== table.version || t.rows !== table.rows;
    if (!changed && !t.marked) return;
    if (changed) table = { version: t.version, rows: t.rows, cache: new Map(), header: Core.table(0, 0).header };
    if (t.marked) grid.marked = t.marked;
    grid.setContent(t.rows, (c, r) => rowText(r)[c] ?? '', (c, r) => (r === 0 ? table.header[c] : rowText(r)[0] ?? ''));
  }

  // The core sends the screen's lines from screen_from on: those after the
  // ones shown, or all of them once a new run has cleared the screen.
  let screenCount = 0;
  function syncScreen(c, lines, from) {
    if (from < screenCount) c.MyScreen.replaceChildren();
    if (lines.length) {
      c.MyScreen.append(...lines.map((line) => {
        const number = document.createElement('div');
        number.textContent = line;
        return number;
      }));
      c.MyScreen.scrollTop = c.MyScreen.scrollHeight;
    }
    screenCount = from + lines.length;
  }

  function syncPanel(state) {
    const c = controls.panel;
    for (const [button, name] of Object.entries(RUN_BUTTONS)) {
      if (c[name].disabled === state.buttons[button]) c[name].disabled = !state.buttons[button];
    }
    setText(c.FN1, state.file_name);
    setText(c.ClockCounter, String(state.clock));
    syncScreen(c, state.screen, state.screen_from);
    if (state.input_line !== undefined && state.input_line !== c.InputLine.value) {
      c.InputLine.value = state.input_line;
      c.InputLine.setSelectionRange(0, 0);
    }
    setText(c.forInput, state.input_rest);
    const which = state.step ? c.RegimStep : c.RegimAuto;
    const radio = which.querySelector('input');
    if (!radio.checked) radio.checked = true;
    syncCounters(state);
  }

  function syncUnits(state) {
    for (const { el, row } of shownFields) {
      const value = (row.link >= 0 ? state.links[row.link - 1] : state.units[row.unit])[row.key];
      if (row.kind === 'panel') {
        if (el.hidden === value) el.hidden = !value;
      } else if (row.kind === 'linkLight') {
        setLight(el, value ? row.lit : row.dark);
      } else if (row.kind === 'modeLight') {
        setLight(el, value);
      } else if (typeof value === 'number') {
        setFittedText(el, String(value));
      } else {
        setText(el, value);
      }
    }
  }

  function sync(state) {
    syncPanel(state);
    syncUnits(state);
    syncTable(state);
    setText(controls.programs.FN2, state.file_name);
  }

  // A run button, by its name in the core's state.
  const runButton = (button) => controls.panel[RUN_BUTTONS[button]];
  const focus = (button) => runButton(button)?.focus();

  return { setUp, sync, focus, runButton, controls, screenCount: () => screenCount, grids: () => grids };
})();
