// The editor's text with where each line starts, kept in step with the
// textarea by finding what an edit changed near the caret, so that a
// keystroke in a long file costs what its own line costs.
class TextLines {
  constructor(text = '') { this.set(text); }

  set(text) {
    this.text = text;
    this.starts = [0];
    for (let i = text.indexOf('\n'); i >= 0; i = text.indexOf('\n', i + 1)) this.starts.push(i + 1);
  }

  get count() { return this.starts.length; }

  line(n) {
    const end = n + 1 < this.starts.length ? this.starts[n + 1] - 1 : this.text.length;
    return this.text.slice(this.starts[n], end);
  }

  // The line that holds a text offset.
  lineOf(offset) {
    let low = 0, high = this.starts.length - 1;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (this.starts[mid] <= offset) low = mid; else high = mid - 1;
    }
    return low;
  }

  // Takes the new text; gives the lines replaced, { first, count, lines,
  // lastLength }, the last the old length of the last line replaced, or null
  // when nothing changed. caret: where the edit left the caret.
  update(now, caret) {
    const old = this.text;
    if (now === old) return null;
    const prefix = commonPrefix(old, now, caret);
    const suffix = commonSuffix(old, now, caret, prefix);
    const first = this.lineOf(prefix);
    const last = this.lineOf(old.length - suffix);
    const oldEnd = last + 1 < this.starts.length ? this.starts[last + 1] - 1 : old.length;
    const lastLength = oldEnd - this.starts[last];
    const delta = now.length - old.length;
    const lines = now.slice(this.starts[first], oldEnd + delta).split('\n');
    const starts = [];
    let at = this.starts[first];
    for (const l of lines) { starts.push(at); at += l.length + 1; }
    const after = this.starts.slice(last + 1).map((s) => s + delta);
    this.starts.splice(first, this.starts.length - first, ...starts);
    for (const s of after) this.starts.push(s);
    this.text = now;
    return { first, count: last - first + 1, lines, lastLength };
  }
}

// How many characters a and b share at the start: a guess before the caret
// checked at once, then counted on, else halved until it holds.
function commonPrefix(a, b, caret) {
  const most = Math.min(a.length, b.length);
  let low = 0, high = Math.min(Math.max(caret - 1, 0), most);
  if (a.slice(0, high) === b.slice(0, high)) low = high;
  else {
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (a.slice(0, mid) === b.slice(0, mid)) low = mid; else high = mid - 1;
    }
  }
  while (low < most && a.charCodeAt(low) === b.charCodeAt(low)) ++low;
  return low;
}

// How many characters they share at the end, never reaching into the prefix.
function commonSuffix(a, b, caret, prefix) {
  const most = Math.min(a.length, b.length) - prefix;
  const tail = (n) => a.slice(a.length - n) === b.slice(b.length - n);
  let low = 0, high = Math.min(Math.max(b.length - caret, 0), most);
  if (tail(high)) low = high;
  else {
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (tail(mid)) low = mid; else high = mid - 1;
    }
  }
  while (low < most && a.charCodeAt(a.length - 1 - low) === b.charCodeAt(b.length - 1 - low)) ++low;
  return low;
}
