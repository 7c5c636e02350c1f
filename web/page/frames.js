// Windows inside the page: a frame with a title bar that drags, a client area
// of the window's fixed size, closing by hiding, and bringing to the front.
const Frames = (() => {
  const TITLE = 22;  // the title bar's height; the frame's border adds one pixel a side
  const frames = {};
  let top = 10;
  let active = null;

  function activate(frame) {
    frame.el.style.zIndex = String(++top);
    if (active && active !== frame) active.el.classList.remove('active');
    active = frame;
    frame.el.classList.add('active');
  }

  function dragBy(frame, bar) {
    bar.addEventListener('pointerdown', (e) => {
      if (e.button !== 0 || e.target.closest('button')) return;
      const start = { x: e.clientX, y: e.clientY, left: frame.el.offsetLeft, top: frame.el.offsetTop };
      bar.setPointerCapture(e.pointerId);
      const move = (m) => {
        // The title bar stays reachable: never above the page's top.
        frame.el.style.left = `${start.left + m.clientX - start.x}px`;
        frame.el.style.top = `${Math.max(0, start.top + m.clientY - start.y)}px`;
      };
      const end = () => { bar.removeEventListener('pointermove', move); bar.removeEventListener('pointerup', end); };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', end);
    });
  }

  // id names the frame for the page; caption is the window's own.
  function make(id, caption, width, height, { closable = false, name = '' } = {}) {
    const el = document.createElement('section');
    el.className = 'window';
    el.id = `window-${id}`;
    if (name) el.dataset.name = name;
    el.setAttribute('aria-label', caption.trim());
    const bar = document.createElement('div');
    bar.className = 'titlebar';
    const text = document.createElement('span');
    text.className = 'caption';
    text.textContent = caption;
    bar.append(text);
    const client = document.createElement('div');
    client.className = 'client';
    client.style.width = `${width}px`;
    client.style.height = `${height}px`;
    el.append(bar, client);
    const frame = { id, el, client, caption };
    if (closable) {
      const close = document.createElement('button');
      close.className = 'close';
      close.type = 'button';
      close.textContent = '×';
      close.setAttribute('aria-label', `Закрыть окно «${caption.trim()}»`);
      close.tabIndex = -1;
      close.addEventListener('click', () => hide(frame));
      bar.append(close);
    }
    dragBy(frame, bar);
    el.addEventListener('pointerdown', () => activate(frame), true);
    el.addEventListener('focusin', (e) => { frame.lastFocus = e.target; activate(frame); });
    document.getElementById('desk').append(el);
    frames[id] = frame;
    return frame;
  }

  function place(frame, left, top) {
    frame.el.style.left = `${left}px`;
    frame.el.style.top = `${top}px`;
  }
  function hide(frame) {
    frame.el.hidden = true;
    frame.onHide?.();
  }
  // As a window button does on the desktop: shown, in front and active.
  function bringUp(frame) {
    const wasHidden = frame.el.hidden;
    frame.el.hidden = false;
    activate(frame);
    if (wasHidden) frame.onShow?.();
  }

  // Into a window by the keyboard: where the focus last was in it, else its
  // first usable tab stop, else the window itself, as a region to read.
  function focusInto(frame) {
    bringUp(frame);
    const usable = (el) => el && el !== frame.el && frame.el.contains(el) && !el.disabled &&
      el.offsetParent !== null && el.tabIndex >= 0 && !(el.type === 'radio' && !el.checked);
    const target = [frame.lastFocus, ...(frame.tabStops ?? [])].find(usable);
    if (target) return target.focus();
    // Focusable only while it has the focus: a click on the window's ground moves none.
    frame.el.tabIndex = -1;
    frame.el.addEventListener('blur', () => frame.el.removeAttribute('tabindex'), { once: true });
    frame.el.focus();
  }

  return {
    make, place, hide, bringUp, activate, focusInto, get: (id) => frames[id],
    frameWidth: 2, frameHeight: TITLE + 2,
    activeId: () => active?.id,
  };
})();
