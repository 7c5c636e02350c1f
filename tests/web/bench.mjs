// The browser edition's figures (benchmarks, not tests): the core's ticks per
// second against native, the time to a usable page, the page's own tick rate
// at "очень быстро" with all four windows open, and a jump in a million ticks.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { openPage, button, chooseSpeed, closeBoxes, root } from './page.mjs';

const nativeBench = process.env.ZYNT_BENCH ?? path.join(root, 'build/bin/zynt_bench');
const tickBench = process.env.ZYNT_TICK_BENCH ?? path.join(root, 'build-web/bin/zynt_tick_bench.js');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Google Benchmark counts a rate per second of CPU time; its clock time
// is kept too, for the rate a loaded machine leaves.
function nativeRates() {
  const out = execFileSync(nativeBench, ['--benchmark_filter=BM_ClockTick(Ordinary|Exchange)$',
    '--benchmark_format=json', '--benchmark_min_time=1'], { encoding: 'utf8' });
  const rate = (name) => {
    const b = JSON.parse(out).benchmarks.find((x) => x.name === name);
    return { cpu: b.ticks, clock: b.ticks * (b.cpu_time / b.real_time) };
  };
  return { ordinary: rate('BM_ClockTickOrdinary'), exchange: rate('BM_ClockTickExchange') };
}

// The same in WebAssembly, by the page's clock and by the CPU time of the
// page's thread, which Chromium tells through its DevTools protocol.
async function openTickBench() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zynt-bench-'));
  const file = path.join(dir, 'bench.html');
  fs.writeFileSync(file, `<!DOCTYPE html><script>${fs.readFileSync(tickBench, 'utf8')}</script>`);
  const p = await openPage({ url: pathToFileURL(file).href });
  const cdp = await p.context.newCDPSession(p.page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const cpuTime = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ThreadTime').value;
  // A first second lets the browser's optimising compiler take over from its quick one.
  await p.page.evaluate(async () => {
    window.bench = await ZyntTickBench();
    bench._zynt_ticks_per_second(0, 1);
    bench._zynt_ticks_per_second(1, 1);
  });
  const rate = async (workload) => {
    const cpu0 = await cpuTime();
    const { perSecond, seconds } = await p.page.evaluate((w) => {
      const t0 = performance.now();
      return { perSecond: bench._zynt_ticks_per_second(w, 1), seconds: (performance.now() - t0) / 1000 };
    }, workload);
    return { clock: perSecond, cpu: (perSecond * seconds) / ((await cpuTime()) - cpu0) };
  };
  return { rates: async () => ({ ordinary: await rate(0), exchange: await rate(1) }), close: () => p.close() };
}

// Native and WebAssembly take turns, so that both meet the same load; each
// keeps its best of three rounds.
async function tickRates() {
  const wasm = await openTickBench();
  const best = { native: {}, wasm: {} };
  const keep = (into, rates) => {
    for (const [w, r] of Object.entries(rates)) {
      into[w] = { cpu: Math.max(into[w]?.cpu ?? 0, r.cpu), clock: Math.max(into[w]?.clock ?? 0, r.clock) };
    }
  };
  try {
    for (let round = 0; round < 3; ++round) {
      keep(best.native, nativeRates());
      keep(best.wasm, await wasm.rates());
    }
  } finally {
    await wasm.close();
  }
  return best;
}

// When the page is ready for the user, and when it is first painted.
async function startUp() {
  const ready = [], painted = [];
  for (let i = 0; i < 5; ++i) {
    const p = await openPage();
    const [r, f] = await p.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(() =>
      done(['zynt-ready', 'first-contentful-paint'].map((n) => performance.getEntriesByName(n)[0].startTime))))));
    ready.push(r);
    painted.push(f);
    await p.close();
  }
  return { ready: median(ready), painted: median(painted) };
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
      await page.evaluate((text) => { Core.load('button', 'busy.zy', new TextEncoder().encode(text)); Page.refresh(true); }, BUSY);
    }
    await chooseSpeed(page, 'очень быстро');
    await button(page, 'Пуск').click();
    if (name) await goOnPastStill(page);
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

// The run pauses at the tick its machine stands still: a user closes the
// box and goes on with "Дальше".
async function goOnPastStill(page) {
  await closeBoxes(page, 1);
  await button(page, 'Дальше').click();
}

// A million ticks of a run that stands still, then jumps to random ticks
// with every window following, the timeline drawn with its critical path,
// and the statistics window open.
async function jumps() {
  const p = await openPage();
  try {
    const { page } = p;
    await button(page, 'Статистика работы ПУ0-ПУ9').click();
    await button(page, 'Диаграмма работы ПУ0-ПУ9').click();
    await button(page, 'Критический путь').click();
    await page.getByRole('button', { name: 'small_deadlock.zy' }).click();
    await button(page, 'Пуск').click();
    await goOnPastStill(page);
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
      const stats = document.getElementById('window-stats').textContent;
      return { median: times[25], max: times[49], last: Page.state().timeline.last, stats };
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
      Core.load('button', 'million.zy', bytes);
      Page.refresh(true);
      return performance.now() - t0;
    });
  } finally {
    await p.close();
  }
}

const { native, wasm } = await tickRates();
for (const w of ['ordinary', 'exchange']) {
  const [n, a] = [native[w], wasm[w]];
  console.log(`ticks/s ${w}: native ${Math.round(n.cpu)}, WebAssembly ${Math.round(a.cpu)}, ratio ${(a.cpu / n.cpu).toFixed(2)} ` +
    `(a second of CPU time); by the clock: native ${Math.round(n.clock)}, WebAssembly ${Math.round(a.clock)}, ratio ${(a.clock / n.clock).toFixed(2)}`);
}
const start = await startUp();
console.log(`page usable after ${start.ready.toFixed(0)} ms, first painted after ${start.painted.toFixed(0)} ms (medians of 5, from file://)`);
console.log(`page ticks/s at "очень быстро", four windows: ten busy units ${(await pageRate()).toFixed(1)}, deadlock ${(await pageRate('small_deadlock.zy')).toFixed(1)}`);
const j = await jumps();
if (!/\d/.test(j.stats)) throw new Error('the statistics window showed no figures');
console.log(`jump in ${j.last} ticks, every window (statistics and critical path too) following: median ${j.median.toFixed(2)} ms, max ${j.max.toFixed(2)} ms`);
console.log(`a million-line file loaded in the page in ${(await millionLines()).toFixed(0)} ms`);
