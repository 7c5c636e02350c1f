// The pictures of the buttons, 16 x 16, drawn as the desktop's painters draw them.
const Pictures = (() => {
  const yellow = 'rgb(255,220,0)', cyan = 'rgb(0,200,220)', red = 'rgb(210,20,20)';
  const skin = 'rgb(240,190,140)', skinEdge = 'rgb(150,90,40)', door = 'rgb(170,110,50)';

  // Qt's rectangle with a one-pixel pen covers w + 1 by h + 1 pixels.
  function rect(g, x, y, w, h, pen, brush) {
    if (brush) { g.fillStyle = brush; g.fillRect(x, y, w + 1, h + 1); }
    if (pen) { g.strokeStyle = pen; g.lineWidth = 1; g.strokeRect(x + 0.5, y + 0.5, w, h); }
  }
  function pixel(g, x, y, colour) { g.fillStyle = colour; g.fillRect(x, y, 1, 1); }
  function line(g, x1, y1, x2, y2, colour, width = 1, crisp = true) {
    const o = crisp ? 0.5 : 0;
    g.strokeStyle = colour; g.lineWidth = width;
    g.beginPath(); g.moveTo(x1 + o, y1 + o); g.lineTo(x2 + o, y2 + o); g.stroke();
  }
  function poly(g, points, close, crisp = true) {
    const o = crisp ? 0.5 : 0;
    g.beginPath();
    points.forEach(([x, y], i) => (i ? g.lineTo(x + o, y + o) : g.moveTo(x + o, y + o)));
    if (close) g.closePath();
  }
  function sheet(g, l, t, w, h, fold) {
    const r = l + w - 1, b = t + h - 1;
    poly(g, [[l, t], [r - fold, t], [r, t + fold], [r, b], [l, b]], true);
    g.fillStyle = '#fff'; g.fill(); g.strokeStyle = '#000'; g.lineWidth = 1; g.stroke();
    poly(g, [[r - fold, t], [r - fold, t + fold], [r, t + fold]], false); g.stroke();
    for (let y = t + fold + 2; y < b - 1; y += 2) line(g, l + 2, y, r - 2, y, 'gray');
  }

  const draw = {
    load(g) {
      sheet(g, 1, 5, 9, 10, 3);
      for (const [a, b, c, d] of [[11, 3, 11, 0], [12, 3, 14, 1], [13, 4, 15, 4], [12, 5, 15, 7], [10, 3, 8, 1]])
        line(g, a, b, c, d, yellow);
    },
    start(g) {
      g.fillStyle = cyan; g.fillRect(0, 0, 16, 8);
      g.fillStyle = yellow; g.fillRect(0, 8, 16, 8);
      g.strokeStyle = '#000'; g.fillStyle = '#000'; g.lineWidth = 1.4; g.lineCap = 'round'; g.lineJoin = 'round';
      g.beginPath(); g.arc(8.5, 2.8, 1.6, 0, 2 * Math.PI); g.fill(); g.stroke();
      for (const pts of [[[8.2, 5.0], [7.2, 9.5]], [[8.0, 6.0], [5.5, 7.5], [4.5, 6.2]], [[8.0, 6.0], [10.2, 7.6], [12.0, 6.8]],
        [[7.2, 9.5], [5.6, 12.0], [3.5, 14.0]], [[7.2, 9.5], [9.8, 11.6], [10.2, 14.3]]]) {
        poly(g, pts, false, false); g.stroke();
      }
    },
    stop(g) {
      g.strokeStyle = red; g.lineWidth = 2.2;
      g.beginPath(); g.arc(8, 8, 6.4, 0, 2 * Math.PI); g.stroke();
      line(g, 3.6, 3.6, 12.4, 12.4, red, 2.2, false);
    },
    continue(g) {
      // An open ring going round clockwise, its arrow head at the upper end.
      g.strokeStyle = red; g.lineWidth = 2; g.lineCap = 'butt';
      g.beginPath(); g.arc(8, 8, 6.5, -60 * Math.PI / 180, -360 * Math.PI / 180, true); g.stroke();
      g.fillStyle = red; poly(g, [[9.0, 0.0], [13.8, 2.8], [9.2, 5.6]], true, false); g.fill();
      g.fillStyle = '#000'; g.fillRect(7.1, 4.0, 1.8, 5.0); g.fillRect(7.1, 10.2, 1.8, 1.8);
    },
    units(g) {
      rect(g, 0, 0, 15, 11, '#000', 'rgb(170,170,170)');
      g.fillStyle = 'rgb(0,110,190)'; g.fillRect(2, 2, 12, 8);
      g.fillStyle = yellow; g.beginPath(); g.ellipse(8.5, 6, 3.5, 4, 0, 0, 2 * Math.PI); g.fill();
      for (const [x, y] of [[7, 4], [9, 4], [6, 6], [7, 7], [8, 7], [9, 7], [10, 6]]) pixel(g, x, y, '#000');
      rect(g, 6, 12, 4, 1, '#000', 'rgb(120,120,120)');
      rect(g, 3, 14, 10, 1, '#000', 'rgb(120,120,120)');
    },
    programs(g) {
      sheet(g, 5, 0, 10, 12, 3);
      g.strokeStyle = skinEdge; g.fillStyle = skin; g.lineWidth = 0.9;
      g.beginPath(); g.roundRect(0.5, 8.5, 7, 7, 2.5); g.fill(); g.stroke();
      g.beginPath(); g.roundRect(4.5, 6.5, 5, 2.6, 1.3); g.fill(); g.stroke();
      for (const y of [10.8, 12.8]) line(g, 3.5, y, 7.5, y, skinEdge, 0.8, false);
    },
    chart(g) {
      rect(g, 0, 1, 15, 13, '#000', '#fff');
      const green = 'rgb(0,128,0)';
      for (const [x, y, w, h, c] of [[2, 3, 6, 3, green], [8, 3, 5, 3, yellow], [2, 7, 3, 3, yellow],
        [5, 7, 8, 3, green], [2, 11, 9, 2, 'rgb(160,160,160)']]) { g.fillStyle = c; g.fillRect(x, y, w, h); }
      line(g, 8, 4, 8, 9, 'rgb(200,0,0)');
      poly(g, [[7, 8], [8, 9], [9, 8]], false); g.stroke();
    },
    close(g) {
      rect(g, 7, 2, 7, 12, 'rgb(60,40,20)', 'rgb(40,40,40)');
      g.fillStyle = door; g.strokeStyle = 'rgb(60,40,20)';
      poly(g, [[7, 2], [2, 0], [2, 15], [7, 14]], true); g.fill(); g.stroke();
      pixel(g, 4, 8, yellow);
    },
    hand(g) {
      rect(g, 0, 5, 2, 9, '#000', 'rgb(0,0,128)');
      poly(g, [[3, 6], [14, 6], [15, 7], [14, 8], [9, 8], [10, 9], [10, 13], [9, 14], [3, 14]], true);
      g.fillStyle = 'rgb(255,240,200)'; g.fill(); g.strokeStyle = '#000'; g.lineWidth = 1; g.stroke();
      for (const [a, b, c, d] of [[6, 10, 9, 10], [6, 12, 9, 12], [3, 9, 6, 9]]) line(g, a, b, c, d, '#000');
    },
  };

  // The pictures are drawn once, side by side in one image, and each button
  // shows its part of it: the browser keeps an image as it is, where it hands
  // on a canvas every frame.
  const names = Object.keys(draw);
  let picturesUrl = null;  // the image, as a data URL

  function picturesImage() {
    if (picturesUrl) return picturesUrl;
    const ratio = window.devicePixelRatio || 1;
    const size = Math.round(16 * ratio);
    const c = document.createElement('canvas');
    c.width = size * names.length;
    c.height = size;
    const g = c.getContext('2d');
    names.forEach((name, i) => {
      g.save();
      g.beginPath(); g.rect(i * size, 0, size, size); g.clip();
      g.translate(i * size, 0);
      g.scale(ratio, ratio);
      draw[name](g);
      g.restore();
    });
    picturesUrl = c.toDataURL();
    return picturesUrl;
  }

  // The named picture; gap widens it as the desktop's caption gap does.
  function make(name, gap = 0) {
    const s = document.createElement('span');
    s.className = 'picture';
    s.setAttribute('aria-hidden', 'true');
    const at = names.indexOf(name);
    if (at >= 0) {
      s.style.backgroundImage = `url(${picturesImage()})`;
      s.style.backgroundPosition = `${-16 * at}px 0`;
      s.style.backgroundSize = `${16 * names.length}px 16px`;
    }
    if (gap > 4) s.style.marginRight = `${gap - 4}px`;
    return s;
  }
  return { make };
})();
