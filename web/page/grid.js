// A new text goes into the element's own text node: nothing is added to the
// page or taken from it, so only that text is laid out again.
function showText(el, text) {
  const node = el.firstChild;
  if (node?.nodeType === Node.TEXT_NODE && !node.nextSibling) {
    if (node.data !== text) node.data = text;
  } else if (el.textContent !== text) {
    el.textContent = text;
  }
}

// A string grid with a fixed first row and column; only the rows in view
// exist as elements, so a table of a million rows costs what a screenful does.
// Its height and scroll place are kept, not read: a new text lays nothing out.
class Grid {
  constructor(el, { columns, cellWidth, cellHeight, height, corner, name, onSelect }) {
    Object.assign(this, { el, columns, pitchX: cellWidth + 1, pitchY: cellHeight + 1, height, corner, onSelect });
    this.top = 0;
    this.rows = 1;
    this.text = () => '';
    this.header = () => '';
    this.marked = [0, 0];
    el.classList.add('grid');
    el.setAttribute('role', 'grid');
    el.setAttribute('aria-label', name);
    el.tabIndex = -1;
    this.spacer = document.createElement('div');
    this.spacer.style.position = 'relative';
    el.append(this.spacer);
    el.addEventListener('scroll', () => { this.top = el.scrollTop; this.render(); });
    el.addEventListener('click', (e) => {
      const cell = e.target.closest('.cell');
      if (!cell || cell.classList.contains('fixed')) return;
      this.mark(Number(cell.dataset.c), Number(cell.dataset.r));
      this.onSelect?.(this.marked[0], this.marked[1]);
    });
  }

  // rows counts the header row; text(c, r) and header(c, r) give the cells.
  setContent(rows, text, header) {
    Object.assign(this, { rows, text, header });
    this.spacer.style.height = `${rows * this.pitchY}px`;
    // A shorter table scrolls back as the browser will clamp it.
    this.top = Math.min(this.top, Math.max(0, rows * this.pitchY - this.height));
    this.render();
  }

  mark(column, row, lastColumn = column) {
    this.marked = [column, row, lastColumn];
    this.render();
  }

  // Brings a row into view, if it is not.
  reveal(row) {
    const top = row * this.pitchY, view = this.height;
    if (top < this.top + this.pitchY || top + this.pitchY > this.top + view) {
      this.el.scrollTop = Math.max(0, top - view / 2);
      this.top = this.el.scrollTop;
      this.render();
    }
  }

  cell(c, r, top, fixed) {
    const d = document.createElement('div');
    d.className = 'cell';
    d.setAttribute('role', r === 0 ? 'columnheader' : c === 0 ? 'rowheader' : 'gridcell');
    if (fixed) d.classList.add('fixed');
    d.dataset.c = c;
    d.style.left = `${c * this.pitchX}px`;
    d.style.width = `${this.pitchX}px`;
    d.style.height = `${this.pitchY}px`;
    d.style.lineHeight = `${this.pitchY - 1}px`;
    if (r >= 0) this.fill(d, c, r, top, fixed);
    return d;
  }

  // Only what changed is written: a tick changes a cell or two.
  fill(d, c, r, top, fixed) {
    if (d.dataset.r !== String(r)) { d.dataset.r = r; d.style.top = `${top}px`; }
    // marked[2], where given, is the last column of a marked run of cells.
    const marked = this.marked[1] === r && c >= this.marked[0] && c <= (this.marked[2] ?? this.marked[0]);
    if (d.classList.contains('marked') !== marked) {
      d.classList.toggle('marked', marked);
      if (marked) d.setAttribute('aria-selected', 'true');
      else d.removeAttribute('aria-selected');
    }
    const text = r === 0 && c === 0 ? this.corner : fixed ? this.header(c, r) : this.text(c, r);
    showText(d, text);
  }

  render() {
    const scroll = this.top;
    const first = Math.max(1, Math.floor(scroll / this.pitchY));
    const count = Math.ceil(this.height / this.pitchY) + 2;
    const last = Math.min(this.rows - 1, first + count - 1);
    if (!this.rowEls || this.rowEls.length !== count + 1) this.build(count);
    // The header row stands at the top of the view, over the rows below it.
    if (this.head.style.top !== `${scroll}px`) this.head.style.top = `${scroll}px`;
    [...this.head.children].forEach((d, c) => this.fill(d, c, 0, 0, true));
    this.rowEls.slice(1).forEach((row, i) => {
      const r = first + i;
      if (row.hidden !== r > last) row.hidden = r > last;
      if (r <= last) [...row.children].forEach((d, c) => this.fill(d, c, r, r * this.pitchY, c === 0));
    });
  }

  build(count) {
    const row = (r) => {
      const el = document.createElement('div');
      el.setAttribute('role', 'row');
      for (let c = 0; c < this.columns; ++c) el.append(this.cell(c, r, r * this.pitchY, r === 0 || c === 0));
      return el;
    };
    this.head = row(0);
    Object.assign(this.head.style, { position: 'absolute', left: '0', zIndex: '2' });
    this.rowEls = [this.head];
    for (let i = 0; i < count; ++i) this.rowEls.push(row(-1));
    this.spacer.replaceChildren(...this.rowEls.slice(1), this.head);
  }
}
