// The timeline window: the core lays out the ticks in view as shapes, the
// page only draws them; going back, zoom, tool tips and saving.
const Timeline = (() => {
  const TICK_WIDTHS = [2, 3, 4, 6, 8, 12, 16, 24, 32, 48];  // zoom steps, pixels per tick
  const START_ZOOM = 6;
  const LABEL_WIDTH = 44;  // the unit names left of the rows
  const BAR = 32, SCROLL = 17;
  // The longest run a scroll bar's pixels can stand for, one pixel a column.
  const MAX_SCROLL_PIXELS = 1e7;
  const TAIL_TICKS = 2;  // how far the range reaches past the last recorded tick
  const view = { firstTick: 1, tickWidth: TICK_WIDTHS[START_ZOOM], width: 0, height: 0 };
  let frame, canvas, g, label, scroll, spacer, live, back, forward, save;
  let shown = { last: -1, cursor: -1, deadlock: false, stale: false, clockOn: false };
  let follow = true, unit = 0, dirty = true, scrollScale = 1, settingScroll = false;
  let actions = {};

  const css = (bgr) => `rgb(${bgr & 255},${(bgr >> 8) & 255},${(bgr >> 16) & 255})`;
  const NONE = 0xFF000000;
  const columns = () => Math.max(1, Math.ceil((view.width - LABEL_WIDTH) / view.tickWidth));

  function button(text, tip) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    if (tip) { b.title = tip; b.setAttribute('aria-label', tip); }
    b.tabIndex = -1;
    return b;
  }

  let texts = null;
  const tickText = (t) => texts.tick.replace('%1', t.cursor).replace('%2', t.last);

  function make(place, size, handlers, shared) {
    actions = handlers;
    texts = shared;
    frame = Frames.make('timeline', texts.timelineCaption, size[0], size[1], { closable: true, name: 'Form3' });
    Frames.place(frame, place[0], place[1]);
    const bar = document.createElement('div');
    bar.className = 'timebar';
    back = button(texts.back, texts.backTip);
    forward = button(texts.forward, texts.forwardTip);
    save = button(texts.save);
    save.tabIndex = 0;
    label = document.createElement('span');
    label.dataset.name = 'TickLabel';
    label.textContent = tickText({ cursor: 0, last: 0 });
    label.style.marginLeft = '16px';
    const grow = document.createElement('span');
    grow.className = 'grow';
    bar.append(back, forward, label, grow, save);
    canvas = document.createElement('canvas');
    canvas.className = 'timeline-canvas';
    canvas.tabIndex = 0;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', texts.timelineCaption.trim());
    canvas.setAttribute('aria-describedby', 'timeline-live');
    live = document.createElement('p');
    live.id = 'timeline-live';
    live.className = 'sr-only';
    live.setAttribute('aria-live', 'polite');
    scroll = document.createElement('div');
    scroll.className = 'timescroll';
    scroll.setAttribute('aria-hidden', 'true');
    spacer = document.createElement('div');
    scroll.append(spacer);
    frame.client.append(bar, canvas, scroll, live);
    frame.tabStops = [canvas, save];
    view.width = size[0];
    view.height = size[1] - BAR - SCROLL;
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(view.width * ratio);
    canvas.height = Math.round(view.height * ratio);
    canvas.style.width = `${view.width}px`;
    canvas.style.height = `${view.height}px`;
    g = canvas.getContext('2d');
    g.scale(ratio, ratio);
    wire();
    frame.onShow = () => { shown.last = -1; actions.refresh(); };
    frame.el.hidden = true;
    return frame;
  }

  function wire() {
    back.addEventListener('click', stepBack);
    forward.addEventListener('click', stepForward);
    save.addEventListener('click', () => actions.save());
    const keys = (e) => {
      const moves = { ArrowLeft: stepBack, ArrowRight: stepForward, Home: () => goTo(0), End: () => goTo(shown.last) };
      if (!moves[e.key] || e.ctrlKey || e.altKey) return;
      e.preventDefault();
      moves[e.key]();
    };
    canvas.addEventListener('keydown', keys);
    save.addEventListener('keydown', keys);
    canvas.addEventListener('click', (e) => {
      canvas.focus();
      const hit = Core.hit(view, e.offsetX, e.offsetY);
      if (!hit) return;
      if (hit.unit >= 0) unit = hit.unit;
      goTo(hit.tick);
    });
    canvas.addEventListener('mousemove', (e) => {
      const hit = Core.hit(view, e.offsetX, e.offsetY);
      const text = hit?.text ?? '';
      if (canvas.title !== text) canvas.title = text;
    });
    canvas.addEventListener('wheel', (e) => {
      if (!e.deltaY) return;
      e.preventDefault();
      const steps = e.deltaY < 0 ? 1 : -1;
      if (e.ctrlKey) return zoom(steps, e.offsetX);
      scrollTo(view.firstTick + (steps > 0 ? -1 : 1) * columns());
    }, { passive: false });
    scroll.addEventListener('scroll', () => {
      // The page's own moves of the bar come back as scroll events too.
      if (settingScroll || Math.abs(scroll.scrollLeft - shownLeft) < 1) return;
      shownLeft = scroll.scrollLeft;
      view.firstTick = Math.max(1, Math.round(scroll.scrollLeft / scrollScale / view.tickWidth) + 1);
      userScrolled();
      redraw();
      region = null;
    });
  }

  // A key or button that asks for a tick brings the cursor into view, even
  // where the tick stays the same.
  function goTo(tick) {
    if (shown.stale) return;
    actions.goTo(Math.max(0, tick), unit);
    reveal();
  }
  function stepBack() { if (shown.cursor > 0) goTo(shown.cursor - 1); else reveal(); }
  function stepForward() { actions.stepForward(unit); reveal(); }

  function reveal() {
    follow = true;
    if (frame.el.hidden) return;
    followCursor();
    updateRange();
    redraw();
    region = null;
  }

  // Zooming out stops where the whole run fills the picture.
  function zoom(steps, atX) {
    let index = TICK_WIDTHS.findIndex((w) => w >= view.tickWidth);
    if (index < 0) index = TICK_WIDTHS.length;
    // A width between two steps (the whole run's) is one step in from the smaller.
    if (steps > 0 && TICK_WIDTHS[index] !== view.tickWidth) --steps;
    index = Math.min(TICK_WIDTHS.length - 1, Math.max(0, index + steps));
    const whole = (view.width - LABEL_WIDTH) / Math.max(1, shown.last + TAIL_TICKS);
    const widest = Math.min(whole, TICK_WIDTHS[TICK_WIDTHS.length - 1]);
    const width = Math.max(TICK_WIDTHS[index], Math.min(widest, view.tickWidth));
    if (width === view.tickWidth) return;
    // The tick under the mouse stays under it.
    const anchor = Math.max(0, atX - LABEL_WIDTH);
    const tickAtMouse = view.firstTick + anchor / view.tickWidth;
    view.tickWidth = width;
    rangeTicks = 0;
    scrollTo(Math.round(tickAtMouse - anchor / view.tickWidth));
  }

  // While the clock runs the view may stand on the newest tick; once it is
  // off, the last page is full of the run.
  const lastFirstTick = () => Math.max(1, shown.clockOn ? shown.last : shown.last + TAIL_TICKS - columns() + 1);

  function scrollTo(first) {
    view.firstTick = Math.max(1, Math.min(first, lastFirstTick()));
    userScrolled();
    updateRange();
    redraw();
    region = null;
  }

  function userScrolled() {
    follow = shown.cursor >= view.firstTick && shown.cursor < view.firstTick + columns();
  }

  // The range ends a little past the run. While the clock runs it grows a
  // page at a time instead: a scroll bar that changes costs a layout, and a
  // run changes it every tick.
  let rangeTicks = 0;
  function updateRange() {
    const n = columns();
    if (!shown.clockOn) setRange(Math.max(1, shown.last + TAIL_TICKS));
    else {
      const needed = Math.max(0, shown.last - 1);
      if (needed > rangeTicks - n || needed + 2 * n < rangeTicks - n) setRange(needed + 2 * n);
    }
    view.firstTick = Math.min(view.firstTick, lastFirstTick());
    const left = Math.round((view.firstTick - 1) * view.tickWidth * scrollScale);
    if (left !== shownLeft) {
      shownLeft = left;
      settingScroll = true;
      scroll.scrollLeft = left;
      settingScroll = false;
    }
  }
  let shownLeft = -1;

  function setRange(ticks) {
    if (ticks === rangeTicks) return;
    rangeTicks = ticks;
    const pixels = rangeTicks * view.tickWidth + LABEL_WIDTH;
    scrollScale = pixels > MAX_SCROLL_PIXELS ? MAX_SCROLL_PIXELS / pixels : 1;
    spacer.style.width = `${Math.round(pixels * scrollScale)}px`;
  }

  function followCursor() {
    const now = Math.max(1, shown.cursor);
    const n = columns();
    // A page at a time, the cursor then a quarter in: the picture moves seldom.
    if (now < view.firstTick || now >= view.firstTick + n - 1) view.firstTick = Math.max(1, now - Math.floor(n / 4));
  }

  const REACH = 90;  // how far from the newest tick a text that changes with it may stand
  const columnLeft = (t) => LABEL_WIDTH + (t - view.firstTick) * view.tickWidth;
  let region = null;  // the part of the picture to draw again, [left, right], or null for all

  function sync(state) {
    const t = state.timeline;
    const now = { last: t.last, cursor: t.cursor, deadlock: t.deadlock, stale: t.stale,
      rows: state.units.map((u) => u.visible).join(), clockOn: state.timer.on };
    const before = shown;
    if (now.last === before.last && now.cursor === before.cursor && now.deadlock === before.deadlock &&
      now.stale === before.stale && now.rows === before.rows && now.clockOn === before.clockOn) return;
    if (now.last < before.last) { follow = true; view.firstTick = 1; }
    shown = now;
    if (frame.el.hidden) return;
    const firstBefore = view.firstTick;
    if (follow) followCursor();
    updateRange();
    showText(label, tickText(t));
    // A picture that only grew at the cursor changes only beside its newest columns.
    const grew = before.last >= 0 && before.cursor === before.last && now.cursor === now.last && now.last > before.last;
    const same = before.deadlock === now.deadlock && before.stale === now.stale && before.rows === now.rows &&
      firstBefore === view.firstTick;
    const part = [columnLeft(before.last) - REACH, columnLeft(now.last + 1) + REACH];
    if (grew && same && (!dirty || region)) region = region ? [Math.min(region[0], part[0]), Math.max(region[1], part[1])] : part;
    else region = null;
    redraw();
  }

  // The canvas keeps its colours and font between shapes: setting one is
  // parsed anew each time, so each is set only when it changes.
  let pen = {};
  function fillWith(colour) { if (pen.fill !== colour) { g.fillStyle = css(colour); pen.fill = colour; } }
  function strokeWith(colour, width) {
    if (pen.stroke !== colour) { g.strokeStyle = css(colour); pen.stroke = colour; }
    if (pen.width !== width) { g.lineWidth = width; pen.width = width; }
  }
  function startDrawing(target) {
    g = target;
    pen = {};
    g.textBaseline = 'alphabetic';
  }

  function drawBox([, x, y, w, h, fill, outline, hatched]) {
    if (fill !== NONE) { fillWith(fill); g.fillRect(x, y, w, h); }
    if (hatched && outline !== NONE) {
      g.save();
      g.beginPath(); g.rect(x, y, w, h); g.clip();
      g.strokeStyle = css(outline); g.lineWidth = 1;
      g.beginPath();
      for (let d = -h; d < w; d += 8) { g.moveTo(x + d, y + h); g.lineTo(x + d + h, y); }
      g.stroke();
      g.restore();
    }
    if (outline !== NONE) { strokeWith(outline, 1); g.strokeRect(x, y, w, h); }
  }

  function drawLine([, x1, y1, x2, y2, colour, width, arrow, dashed, ...head]) {
    strokeWith(colour, width);
    if (dashed) g.setLineDash([4, 3]);
    g.beginPath(); g.moveTo(x1, y1); g.lineTo(x2, y2); g.stroke();
    if (dashed) g.setLineDash([]);
    if (arrow) {
      fillWith(colour);
      g.beginPath(); g.moveTo(head[0], head[1]); g.lineTo(head[2], head[3]); g.lineTo(head[4], head[5]); g.closePath(); g.fill();
    }
  }

  function drawText([, x, y, text, colour, size, anchor, bold]) {
    const font = `${bold ? 'bold ' : ''}${size}px "Liberation Sans", Arimo, Arial, sans-serif`;
    if (pen.font !== font) { g.font = font; pen.font = font; }
    if (pen.align !== anchor) { g.textAlign = ['left', 'center', 'right'][anchor]; pen.align = anchor; }
    fillWith(colour);
    g.fillText(text, x, y);
  }

  const DRAW = { b: drawBox, l: drawLine, t: drawText };
  const drawShape = (s) => DRAW[s[0]](s);

  // How far a shape reaches left and right, with its pen's width; a text is
  // taken as wide as its size for every letter, wider than any is drawn.
  function extent(s) {
    switch (s[0]) {
      case 'b': return [s[1] - 1, s[1] + s[3] + 1];
      case 'l': {
        const xs = [s[1], s[3], ...s.slice(9).filter((_, i) => i % 2 === 0)];
        return [Math.min(...xs) - s[6], Math.max(...xs) + s[6]];
      }
      default: {
        const w = s[3].length * s[5];
        return [s[1] - w * [0, 0.5, 1][s[6]] - 1, s[1] + w * [1, 0.5, 0][s[6]] + 1];
      }
    }
  }

  function paint(target = g, picture = Core.timeline(view)) {
    const saved = g;
    startDrawing(target);
    fillWith(picture.background);
    g.fillRect(0, 0, view.width, view.height);
    picture.shapes.forEach(drawShape);
    g = saved;
    pen = {};
    return picture;
  }

  // Only the region: the core lays out the few ticks from a little left of
  // it, and only what reaches into the region is drawn, clipped to it.
  function paintRegion([left, right]) {
    const from = Math.max(view.firstTick, view.firstTick + Math.floor((left - LABEL_WIDTH - 2 * REACH) / view.tickWidth));
    const dx = (from - view.firstTick) * view.tickWidth;
    const part = Core.timeline({ ...view, firstTick: from, width: Math.min(view.width, right) - dx });
    const clipLeft = Math.max(left, LABEL_WIDTH);
    startDrawing(g);
    g.save();
    g.beginPath();
    g.rect(clipLeft, 0, right - clipLeft, view.height);
    g.clip();
    fillWith(part.background);
    g.fillRect(0, 0, view.width, view.height);
    g.translate(dx, 0);
    for (const s of part.shapes) {
      const [from, to] = extent(s);
      if (to >= clipLeft - dx && from <= right - dx) drawShape(s);
    }
    g.restore();
    pen = {};
  }

  // Painting waits for the next frame: many ticks between two frames draw
  // once, and a picture that does not change asks for no frames.
  let frameAsked = false;
  function redraw() {
    dirty = true;
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(() => { frameAsked = false; paintIfDirty(); });
  }
  function paintIfDirty() {
    if (dirty && frame && !frame.el.hidden) {
      dirty = false;
      if (region && region[0] - LABEL_WIDTH > 2 * REACH) paintRegion(region);
      else paint();
      region = null;
      describe();
    }
  }

  // The picture in words at the cursor, as the desktop gives it to assistive
  // technology; a new text is announced, the same one is not.
  function describe() {
    const text = Core.description();
    if (live.textContent !== text) live.textContent = text;
  }

  // What the window shows, as a PNG picture.
  function png() {
    const c = document.createElement('canvas');
    c.width = view.width;
    c.height = view.height;
    paint(c.getContext('2d'));
    return new Promise((done) => c.toBlob(done, 'image/png'));
  }

  return { make, sync, png, view, frame: () => frame, paintIfDirty };
})();
