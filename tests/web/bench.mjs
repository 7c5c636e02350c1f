// The browser edition's figures (benchmarks, not tests): the core's ticks per
// second against native, the time to a usable page, the page's own tick rate
// at "очень быстро" with all four windows open, and a jump in a million ticks.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { openPage, button, chooseSpeed, root } from './page.mjs';

const nativeBench = process.env.ZYNT_BENCH ?? path.join(root, 'build/bin/zynt_bench');
const tickBench = process.env.ZYNT_TICK_BENCH ?? path.join(root, 'build-web/bin/zynt_tick_bench.js');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeRates() {
  const out = execFileSync(nativeBench, ['--benchmark_filter=BM_ClockTick(Ordinary|Exchange)$',
    '--benchmark_format=json', '--benchmark_min_time=2'], { encoding: 'utf8' });
  const rate = (name) => JSON.parse(out).benchmarks.find((b) => b.name === name).ticks;
  return { ordinary: rate('BM_ClockTickOrdinary'), exchange: rate('BM_ClockTickExchange') };
}

async function wasmRates() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zynt-bench-'));
  const file = path.join(dir, 'bench.html');
  fs.writeFileSync(file, `<!DOCTYPE html><script>${fs.readFileSync(tickBench, 'utf8')}</script>`);
  const p = await openPage({ url: pathToFileURL(file).href });
  try {
    return await p.page.evaluate(async () => {
      const m = await ZyntTickBench();
      // A first second lets the browser's optimising compiler take over from its quick one.
      m._zynt_ticks_per_second(0, 1);
      m._zynt_ticks_per_second(1, 1);
      return { ordinary: m._zynt_ticks_per_second(0, 2), exchange: m._zynt_ticks_per_second(1, 2) };
    });
  } finally {
    await p.close();
  }
}

async function startUp() {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const p = await openPage();
    times.push(await p.page.evaluate(() => performance.getEntriesByName('zynt-ready')[0].startTime));
    await p.close();
  }
  return median(times);
}

// 250 ticks of every unit busy at once: a run long enough to time.
const BUSY = '>P09\n' + '1\nM+\n'.repeat(125);

// Ticks a second at "очень быстро" with the four windows open, over a few seconds.
async function pageRate(name) {
  const p = await openPage();
  try {
    const { page } = p;
    await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
    if (name) {
      await page.getByRole('button', { name }).click();
    } else {
      await page.evaluate((text) => { Core.load('busy.zy', new TextEncoder().encode(text)); Page.refresh(true); }, BUSY);
    }
    await chooseSpeed(page, 'очень быстро');
    await button(page, 'Пуск').click();
    await page.waitForTimeout(300);
    const at = () => page.evaluate(() => [performance.now(), Number(document.querySelector('[data-name=ClockCounter]').textContent)]);
    const [t0, c0] = await at();
    await page.waitForTimeout(1500);
    const [t1, c1] = await at();
    return (c1 - c0) / ((t1 - t0) / 1000);
  } finally {
    await p.close();
  }
}

// A million ticks of a run that stands still, then jumps to random ticks
// with every window following, the timeline drawn.
async function jumps() {
  const p = await openPage();
  try {
    const { page } = p;
    await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
    await page.getByRole('button', { name: 'small_deadlock.zy' }).click();
    await button(page, 'Пуск').click();
    return await page.evaluate(() => {
      for (let i = 0; i < 1000000; ++i) Core.tick();
      Core.stop();
      Page.refresh();
      const times = [];
      let seed = 12345;
      for (let i = 0; i < 50; ++i) {
        seed = (seed * 1103515245 + 12345) % 2147483648;
        const t0 = performance.now();
        Core.goToTick(1 + (seed % 1000000), 0);
        Page.refresh();
        Timeline.paintIfDirty();
        times.push(performance.now() - t0);
      }
      times.sort((a, b) => a - b);
      return { median: times[25], max: times[49], last: Page.state().timeline.last };
    });
  } finally {
    await p.close();
  }
}

// Loading a file of a million lines for ПУ0 in the page.
async function millionLines() {
  const p = await openPage();
  try {
    return await p.page.evaluate(() => {
      const bytes = new TextEncoder().encode('1\n'.repeat(1000000));
      const t0 = performance.now();
      Core.load('million.zy', bytes);
      Page.refresh(true);
      return performance.now() - t0;
    });
  } finally {
    await p.close();
  }
}

const native = nativeRates();
const wasm = await wasmRates();
for (const w of ['ordinary', 'exchange']) {
  console.log(`ticks/s ${w}: native ${Math.round(native[w])}, WebAssembly ${Math.round(wasm[w])}, ratio ${(wasm[w] / native[w]).toFixed(2)}`);
}
console.log(`page usable after ${(await startUp()).toFixed(0)} ms (median of 5, from file://)`);
console.log(`page ticks/s at "очень быстро", four windows: ten busy units ${(await pageRate()).toFixed(1)}, deadlock ${(await pageRate('small_deadlock.zy')).toFixed(1)}`);
const j = await jumps();
console.log(`jump in ${j.last} ticks, every window following: median ${j.median.toFixed(2)} ms, max ${j.max.toFixed(2)} ms`);
console.log(`a million-line file loaded in the page in ${(await millionLines()).toFixed(0)} ms`);
