// The statistics window of the page: its button and place, the figures at
// the machine's tick (also after going back) against zynt-run --stats, and
// the marks it asks of the timeline.
import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { openPage, loadThroughPicker, button, example, chooseSpeed, waitForEnd, zyntRun } from './page.mjs';

let p;
beforeEach(async () => { p = await openPage(); });
afterEach(async () => { assert.deepEqual(p.errors, []); await p.close(); });

const file = example('worked_example.zy');
const window = (page) => page.getByRole('region', { name: 'Статистика работы ПУ0 - ПУ9' });

// zynt-run's figures after tick t, or at the end of the run.
function runFigures(t) {
  const args = ['--json', '--stats', ...(t === undefined ? [] : ['--max-ticks', String(t)]), file];
  let out;
  try {
    out = execFileSync(zyntRun, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (e) {
    out = e.stdout;
  }
  return JSON.parse(out).stats;
}

const summaryOf = (s) =>
  `Тактов ${s.ticks}, из них у всех ПУ вместе занятых ${s.busy_ticks}, ускорение ×${s.speedup.toFixed(2)}.`;

// What the window shows: the summary, each bar's words, the table's cells.
async function shown(page) {
  return page.evaluate(() => {
    const w = document.getElementById('window-stats');
    return {
      summary: w.querySelector('[data-name=Summary]').textContent,
      bars: [...w.querySelectorAll('.stats-bar')].map((b) => b.getAttribute('aria-label')),
      links: [...w.querySelectorAll('table tr')].map((tr) => [...tr.cells].map((c) => c.textContent)),
    };
  });
}

function checkAgainst(seen, s) {
  assert.equal(seen.summary, summaryOf(s));
  // ПУ0 to ПУ2, the units the file names, each with its counts by use.
  assert.equal(seen.bars.length, 3);
  seen.bars.forEach((name, u) => {
    const unit = s.units[u];
    assert.ok(name.startsWith(`ПУ${u}: занят`), name);
    assert.ok(name.includes(`команды ${unit.ordinary}, пульт ${unit.console}, обмен ${unit.exchange}`), name);
  });
  // The hub's row: what it sent on each link; each unit's row: what it sent to the hub.
  const cell = (n) => (n.count ? `${n.count}, сумма ${n.sum}` : '—');
  assert.deepEqual(seen.links[0], ['от \\ к', 'ПУ0', 'ПУ1', 'ПУ2']);
  assert.deepEqual(seen.links[1], ['ПУ0', '', cell(s.links[0].from_hub), cell(s.links[1].from_hub)]);
  assert.deepEqual(seen.links[2], ['ПУ1', cell(s.links[0].to_hub), '', '']);
}

// How many of the timeline canvas's pixels are near one colour: a thin
// line's edges blend with what lies under it.
async function pixelsOf(page, colour) {
  return page.evaluate(([r, g, b, near]) => {
    const c = document.querySelector('.timeline-canvas');
    const { data } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    let n = 0;
    for (let i = 0; i < data.length; i += 4) {
      n += Math.abs(data[i] - r) <= near[0] && Math.abs(data[i + 1] - g) <= near[1] && Math.abs(data[i + 2] - b) <= near[2];
    }
    return n;
  }, colour);
}
const afterFrames = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

test('the button opens the window where the timeline goes; its figures follow the run and going back', async () => {
  const { page } = p;
  await loadThroughPicker(page, file);
  await chooseSpeed(page, 'очень быстро');
  assert.equal(await window(page).isVisible(), false);
  await button(page, 'Статистика работы ПУ0-ПУ9').click();
  assert.equal(await window(page).isVisible(), true);
  // Where the timeline stands, not yet moved, and as large.
  const box = (id) => page.evaluate((id) => Frames.box(Frames.get(id)), id);
  assert.deepEqual(await box('stats'), await box('timeline'));
  await button(page, 'Пуск').click();
  await waitForEnd(page);
  const end = runFigures();
  checkAgainst(await shown(page), end);
  assert.ok(end.links[0].from_hub.count > 0);
  // Back to tick 5 in the timeline: the figures of the run up to it.
  await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
  await page.getByRole('img', { name: 'Диаграмма работы ПУ0 - ПУ9' }).focus();
  await page.keyboard.press('Home');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
  checkAgainst(await shown(page), runFigures(5));
  await page.keyboard.press('End');
  checkAgainst(await shown(page), end);
});

test('a bar marks its unit\'s waits in the timeline, and the timeline\'s toggle draws the critical path', async () => {
  const { page } = p;
  await loadThroughPicker(page, file);
  await chooseSpeed(page, 'очень быстро');
  await button(page, 'Пуск').click();
  await waitForEnd(page);
  // Nothing else in the picture comes near these.
  const orange = [255, 128, 0, [24, 72, 90]], purple = [192, 0, 192, [24, 40, 40]];
  await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
  await page.keyboard.press('Alt+Shift+4');
  await afterFrames(page);
  assert.equal(await pixelsOf(page, orange), 0);
  // ПУ1 waited for ПУ0: a bar is a toggle button named by its figures.
  const bar = window(page).getByRole('button', { name: /^ПУ1: занят/ });
  await bar.click();
  assert.equal(await bar.getAttribute('aria-pressed'), 'true');
  await afterFrames(page);
  assert.ok(await pixelsOf(page, orange) > 0);
  await bar.press('Space');
  assert.equal(await bar.getAttribute('aria-pressed'), 'false');
  await afterFrames(page);
  assert.equal(await pixelsOf(page, orange), 0);

  assert.equal(await pixelsOf(page, purple), 0);
  await page.keyboard.press('Alt+Shift+3');
  const toggle = button(page, 'Критический путь');
  await toggle.click();
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
  await afterFrames(page);
  assert.ok(await pixelsOf(page, purple) > 0);
  await toggle.click();
  await afterFrames(page);
  assert.equal(await pixelsOf(page, purple), 0);
});
