// The timeline window: the core keeps which ticks are in view and how they
// follow the run, and lays them out as shapes; the page only draws them and
// passes the keys, clicks, wheel and scroll bar in.
const Timeline = (() => {
  const BAR = 32, SCROLL = 17, ROWS_BAR = 16;
  // The longest run a scroll bar's pixels can stand for, one pixel a column.
  const MAX_SCROLL_PIXELS = 1e7;
  // The core's view as it last answered.
  const view = { firstTick: 1, tickWidth: 1, width: 0, height: 0, top: 0 };
  let frame, canvas, g, label, scroll, spacer, rows, rowsSpacer, live, back, forward, save, pathButton;
  let pictureHeight = 0, shownTop = -1;
  let record = { last: 0, cursor: 0, stale: false };  // as the last state told
  let unit = 0, dirty = true, scrollScale = 1, settingScroll = false, rangeWidth = -1, shownLeft = -1;
  let actions = {};

  const css = (bgr) => `rgb(${bgr & 255},${(bgr >> 8) & 255},${(bgr >> 16) & 255})`;
  const NONE = 0xFF000000;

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

  // minHeight: the least client height the window may be resized to.
  function make(place, size, minHeight, handlers, shared) {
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
    pathButton = button(texts.stats.pathToggle);
    // Tab goes between the picture and "Сохранить…" alone; the toggle has its
    // key, Alt+Shift+K, whose Ctrl+K the browser keeps.
    pathButton.title = `${texts.stats.pathToggleTip} (Alt+Shift+K)`;
    pathButton.setAttribute('aria-keyshortcuts', 'Alt+Shift+K');
    pathButton.setAttribute('aria-pressed', 'false');
    pathButton.dataset.name = 'PathButton';
    label = document.createElement('span');
    label.dataset.name = 'TickLabel';
    label.textContent = tickText({ cursor: 0, last: 0 });
    label.style.marginLeft = '16px';
    const grow = document.createElement('span');
    grow.className = 'grow';
    bar.append(back, forward, label, grow, pathButton, save);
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
    // The rows scroll where they need more height than the window has.
    rows = document.createElement('div');
    rows.className = 'timerows';
    rows.setAttribute('aria-hidden', 'true');
    rowsSpacer = document.createElement('div');
    rows.append(rowsSpacer);
    const middle = document.createElement('div');
    middle.className = 'timemiddle';
    middle.append(canvas, rows);
    frame.client.append(bar, middle, scroll, live);
    frame.client.classList.add('timeline-client');
    frame.client.style.minHeight = `${minHeight}px`;
    frame.tabStops = [canvas, save];
    g = canvas.getContext('2d');
    wire();
    frame.el.hidden = true;
    fitTo(size[0], size[1]);
    // A hidden window has no size: it keeps the one it had.
    new ResizeObserver(() => {
      if (!frame.el.hidden) fitTo(frame.client.clientWidth, frame.client.clientHeight);
    }).observe(frame.client);
    Room.onChange(() => { sharpen(); moved(Core.view.rowsFrom(view.top)); });
    frame.onShow = () => { Core.view.forget(); actions.refresh(); };
    return frame;
  }

  // The picture's size follows the window's client area, less the bars.
  function fitTo(clientWidth, clientHeight) {
    const width = Math.max(0, clientWidth - ROWS_BAR), height = Math.max(0, clientHeight - BAR - SCROLL);
    if (width === view.width && height === view.height) return;
    canvas.style.width = scroll.style.width = `${width}px`;
    canvas.style.height = rows.style.height = `${height}px`;
    view.width = width;
    view.height = height;
    sharpen();
    moved(Core.view.resize(width, height));
  }

  // The canvas has a pixel for every device pixel it covers, at any scale.
  function sharpen() {
    const ratio = Room.pixelRatio();
    canvas.width = Math.round(view.width * ratio);
    canvas.height = Math.round(view.height * ratio);
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    pen = {};
  }

  // A pointer's place on the picture, in the picture's pixels whatever its scale.
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * view.width / r.width, (e.clientY - r.top) * view.height / r.height];
  }

  function wire() {
    back.addEventListener('click', stepBack);
    forward.addEventListener('click', stepForward);
    save.addEventListener('click', () => actions.save());
    pathButton.addEventListener('click', () => {
      pathButton.setAttribute('aria-pressed', String(pathButton.getAttribute('aria-pressed') !== 'true'));
      marked();
    });
    const keys = (e) => {
      const moves = { ArrowLeft: stepBack, ArrowRight: stepForward, Home: () => goTo(0), End: () => goTo(record.last) };
      if (!moves[e.key] || e.ctrlKey || e.altKey) return;
      e.preventDefault();
      moves[e.key]();
    };
    canvas.addEventListener('keydown', keys);
    save.addEventListener('keydown', keys);
    frame.el.addEventListener('keydown', (e) => {
      if (!(e.altKey && e.shiftKey && e.code === 'KeyK') || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      pathButton.click();
    });
    canvas.addEventListener('click', (e) => {
      canvas.focus();
      const hit = Core.hit(view, ...at(e));
      if (!hit) return;
      if (hit.unit >= 0) unit = hit.unit;
      goTo(hit.tick);
    });
    canvas.addEventListener('mousemove', (e) => {
      const hit = Core.hit(view, ...at(e));
      const text = hit?.text ?? '';
      if (canvas.title !== text) canvas.title = text;
    });
    canvas.addEventListener('wheel', (e) => {
      if (!e.deltaY) return;
      e.preventDefault();
      const steps = e.deltaY < 0 ? 1 : -1;
      if (e.ctrlKey) return zoom(steps, at(e)[0]);
      moved(Core.view.scrollPages(steps > 0 ? -1 : 1));
    }, { passive: false });
    scroll.addEventListener('scroll', () => {
      // The page's own moves of the bar come back as scroll events too.
      if (settingScroll || Math.abs(scroll.scrollLeft - shownLeft) < 1) return;
      shownLeft = scroll.scrollLeft;
      // The bar stays where the user left it.
      moved(Core.view.scrollTo(Math.round(scroll.scrollLeft / scrollScale / view.tickWidth) + 1), false);
    });
    rows.addEventListener('scroll', () => {
      if (settingScroll || Math.abs(rows.scrollTop - shownTop) < 1) return;
      shownTop = rows.scrollTop;
      moved(Core.view.rowsFrom(rows.scrollTop), false);
    });
  }

  // Takes the core's view, and moves the scroll bar to match it.
  function take(v, moveBar = true) {
    view.firstTick = v.firstTick;
    view.tickWidth = v.tickWidth;
    view.width = v.width;
    view.height = v.height;
    view.top = v.top;
    if (v.pictureHeight !== pictureHeight) {
      pictureHeight = v.pictureHeight;
      rowsSpacer.style.height = `${Math.round(pictureHeight)}px`;
    }
    // A scroll bar that changes costs a layout: it is set only on a change.
    if (v.rangeWidth !== rangeWidth) {
      rangeWidth = v.rangeWidth;
      scrollScale = rangeWidth > MAX_SCROLL_PIXELS ? MAX_SCROLL_PIXELS / rangeWidth : 1;
      spacer.style.width = `${Math.round(rangeWidth * scrollScale)}px`;
    }
    // A hidden window's bars have no box: setting one would lay the page out
    // for nothing. They are set when it is shown and takes the view again.
    if (frame.el.hidden) return;
    const left = Math.round((view.firstTick - 1) * view.tickWidth * scrollScale);
    if (moveBar && left !== shownLeft) {
      shownLeft = left;
      settingScroll = true;
      scroll.scrollLeft = left;
      settingScroll = false;
    }
    if (moveBar && Math.round(view.top) !== shownTop) {
      shownTop = Math.round(view.top);
      settingScroll = true;
      rows.scrollTop = shownTop;
      settingScroll = false;
    }
  }

  // The view moved or zoomed: the whole picture is drawn anew.
  function moved(v, moveBar = true) {
    take(v, moveBar);
    redraw();
    region = null;
  }

  // A key or button that asks for a tick brings the cursor into view, even
  // where the tick stays the same.
  function goTo(tick) {
    if (record.stale) return;
    actions.goTo(Math.max(0, tick), unit);
    moved(Core.view.reveal());
  }
  function stepBack() { if (record.cursor > 0) goTo(record.cursor - 1); else moved(Core.view.reveal()); }
  function stepForward() { actions.stepForward(unit); moved(Core.view.reveal()); }

  function zoom(steps, atX) {
    const before = view.tickWidth;
    const v = Core.view.zoom(steps, atX);
    if (v.tickWidth !== before) moved(v);
  }

  let region = null;  // the part of the picture to draw again, [left, right], or null for all

  function sync(state) {
    record = state.timeline;
    const v = Core.view.refresh(!frame.el.hidden);
    if (!v) return;
    take(v);
    showText(label, tickText(record));
    // Strips asked for before a frame draws them are drawn as one.
    const part = v.repaint;
    if (part && (!dirty || region)) region = region ? [Math.min(region[0], part[0]), Math.max(region[1], part[1])] : part;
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
    g.save();
    g.translate(0, -view.top);
    picture.shapes.forEach(drawShape);
    g.restore();
    g = saved;
    pen = {};
    return picture;
  }

  // Only the region: the core lays out the few ticks from a little left of
  // it, and only what reaches into the region is drawn, clipped to it.
  function paintRegion(region, { view: partView, shift }) {
    // Out to whole device pixels: a clip across a pixel would blend it with
    // what was drawn there before.
    const ratio = canvas.width / view.width || 1;
    const [left, right] = [Math.floor(region[0] * ratio) / ratio, Math.ceil(region[1] * ratio) / ratio];
    const part = Core.timeline(partView);
    startDrawing(g);
    g.save();
    g.beginPath();
    g.rect(left, 0, right - left, view.height);
    g.clip();
    fillWith(part.background);
    g.fillRect(0, 0, view.width, view.height);
    g.translate(shift, -view.top);
    for (const s of part.shapes) {
      const [from, to] = extent(s);
      if (to >= left - shift && from <= right - shift) drawShape(s);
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
      const part = region && Core.view.part(region[0], region[1]);
      if (part) paintRegion(region, part);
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

  // The statistics window's marks: the path by the window's own toggle, the
  // waits of the unit chosen there; either draws the picture anew.
  let waitsOf = -1;
  function marked() {
    Core.marks(pathButton.getAttribute('aria-pressed') === 'true', waitsOf);
    moved(Core.view.rowsFrom(view.top), false);
  }
  function markWaits(unit) {
    waitsOf = unit;
    marked();
  }

  // Another window's picture in the same shapes, as the statistics' bars.
  function paintPicture(target, picture) {
    const saved = g;
    startDrawing(target);
    fillWith(picture.background);
    g.fillRect(0, 0, picture.width, picture.height);
    picture.shapes.forEach(drawShape);
    g = saved;
    pen = {};
  }

  // What the window shows, as a PNG picture.
  function png() {
    const c = document.createElement('canvas');
    c.width = view.width;
    c.height = view.height;
    paint(c.getContext('2d'));
    return new Promise((done) => c.toBlob(done, 'image/png'));
  }

  return { make, sync, png, view, frame: () => frame, paintIfDirty, markWaits, paintPicture };
})();
