// A string grid with a fixed first row and column; only the rows in view
// exist as elements, so a table of a million rows costs what a screenful does.
class Grid {
  constructor(el, { columns, cellWidth, cellHeight, corner, name, onSelect }) {
    Object.assign(this, { el, columns, pitchX: cellWidth + 1, pitchY: cellHeight + 1, corner, onSelect });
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
    el.addEventListener('scroll', () => this.render());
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
    this.render();
  }

  mark(column, row) {
    this.marked = [column, row];
    this.render();
  }

  cell(c, r, top, fixed) {
    const d = document.createElement('div');
    d.className = 'cell';
    d.setAttribute('role', r === 0 ? 'columnheader' : c === 0 ? 'rowheader' : 'gridcell');
    if (fixed) d.classList.add('fixed');
    const marked = this.marked[0] === c && this.marked[1] === r;
    if (marked) { d.classList.add('marked'); d.setAttribute('aria-selected', 'true'); }
    d.dataset.c = c;
    d.dataset.r = r;
    d.style.left = `${c * this.pitchX}px`;
    d.style.top = `${top}px`;
    d.style.width = `${this.pitchX}px`;
    d.style.height = `${this.pitchY}px`;
    d.style.lineHeight = `${this.pitchY - 1}px`;
    d.textContent = r === 0 && c === 0 ? this.corner : fixed ? this.header(c, r) : this.text(c, r);
    return d;
  }

  render() {
    const scroll = this.el.scrollTop;
    const first = Math.max(1, Math.floor(scroll / this.pitchY));
    const last = Math.min(this.rows - 1, first + Math.ceil(this.el.clientHeight / this.pitchY) + 1);
    this.shownRows = [first, last];
    const parts = [];
    for (let r = first; r <= last; ++r) {
      const row = document.createElement('div');
      row.setAttribute('role', 'row');
      for (let c = 0; c < this.columns; ++c) row.append(this.cell(c, r, r * this.pitchY, c === 0));
      parts.push(row);
    }
    const head = document.createElement('div');
    head.setAttribute('role', 'row');
    head.className = 'sticky';
    head.style.top = '0';
    for (let c = 0; c < this.columns; ++c) head.append(this.cell(c, 0, 0, true));
    head.style.transform = '';
    this.spacer.replaceChildren(...parts);
    // The header row stands at the top of the view, over the rows below it.
    head.style.position = 'absolute';
    head.style.top = `${scroll}px`;
    head.style.zIndex = '2';
    this.spacer.append(head);
  }
}
