// The timeline window: going back to a tick, going on from it, the deadlock
// band and saving the picture, against zynt-run on the same file.
import { test, beforeEach, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  openPage, loadThroughPicker, button, shownState, desktopState, desktopSvg, example,
  chooseSpeed, waitForEnd, closeBoxes, desktopMessage,
} from './page.mjs';

let p;
beforeEach(async () => { p = await openPage(); });
afterEach(async () => { assert.deepEqual(p.errors, []); await p.close(); });

const tickText = (page) => page.locator('#window-timeline [data-name=TickLabel]').textContent();
const canvas = (page) => page.getByRole('img', { name: 'Диаграмма работы ПУ0 - ПУ9' });

async function runToEnd(file) {
  await loadThroughPicker(p.page, file);
  await chooseSpeed(p.page, 'очень быстро');
  await button(p.page, 'Диаграмма работы ПУ0-ПУ9').click();
  await button(p.page, 'Пуск').click();
  await waitForEnd(p.page);
}

test('going back with a click and the keys, then "Дальше" ends as an uninterrupted run', async () => {
  const file = example('relay.zy');
  const last = desktopState(file).clock;
  await runToEnd(file);
  assert.equal(await tickText(p.page), `Такт ${last} из ${last}`);
  const { page } = p;
  await canvas(page).focus();
  await page.keyboard.press('Home');
  assert.equal(await tickText(page), `Такт 0 из ${last}`);
  // The column of tick 20, counted from the picture's left edge.
  const { firstTick, tickWidth } = await page.evaluate(() => Timeline.view);
  await canvas(page).click({ position: { x: 44 + (20 - firstTick + 0.5) * tickWidth, y: 60 } });
  assert.equal(await tickText(page), `Такт 20 из ${last}`);
  await page.keyboard.press('End');
  for (let i = 0; i < last - 30; ++i) await page.keyboard.press('ArrowLeft');
  await button(page, 'На такт вперёд (стрелка вправо)').click();
  await button(page, 'На такт назад (стрелка влево)').click();
  assert.equal(await tickText(page), `Такт 30 из ${last}`);
  assert.deepEqual(await shownState(page), desktopState(file, 30));
  assert.equal(await button(page, 'Дальше').isEnabled(), true);
  await button(page, 'Дальше').click();
  await waitForEnd(page);
  assert.deepEqual(await shownState(page), desktopState(file));
  assert.equal(await tickText(page), `Такт ${last} из ${last}`);
});

test('a deadlock pauses the run with zynt-run\'s explanation, gets its red band and is told in words', async () => {
  const { page } = p;
  const file = example('small_deadlock.zy');
  await loadThroughPicker(page, file);
  await chooseSpeed(page, 'очень быстро');
  await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
  await button(page, 'Пуск').click();
  const boxes = await closeBoxes(page, 1);
  assert.deepEqual(boxes, [{ title: 'Предупреждение', text: desktopMessage(file) }]);
  assert.equal(await button(page, 'Стоп').isEnabled(), false);
  assert.equal(await button(page, 'Дальше').isEnabled(), true);
  assert.equal(await button(page, 'Пуск').isEnabled(), true);
  assert.equal(await button(page, 'Загрузить').isEnabled(), true);
  await page.waitForFunction(() => Timeline.view && document.getElementById('timeline-live').textContent.includes('Взаимная'));
  // The band's red, rgb(200, 0, 0), along the picture's top.
  const red = await page.evaluate(() => {
    const c = document.querySelector('.timeline-canvas');
    const { data } = c.getContext('2d').getImageData(0, 0, c.width, 12);
    let n = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] === 200 && data[i + 1] === 0 && data[i + 2] === 0) ++n;
    return n / (data.length / 4);
  });
  assert.ok(red > 0.5, `red share of the top rows: ${red}`);
});

test('"Сохранить…" saves the whole run as the SVG that zynt-run writes', async () => {
  const file = example('relay.zy');
  await runToEnd(file);
  const { page } = p;
  await button(page, 'Сохранить…').click();
  const download = page.waitForEvent('download');
  await page.getByRole('button', { name: 'Рисунок SVG (*.svg)' }).click();
  const saved = await download;
  assert.equal(saved.suggestedFilename(), 'diagramma.svg');
  // The window's picture has its blue cursor on the tick shown; zynt-run's has none.
  const lines = fs.readFileSync(await saved.path(), 'utf8').split('\n');
  const cursor = lines.filter((l) => l.includes('stroke="#1E3CDC"'));
  assert.equal(cursor.length, 1);
  assert.ok(lines.filter((l) => !cursor.includes(l)).join('\n') === desktopSvg(file), 'the same picture as zynt-run');
});
