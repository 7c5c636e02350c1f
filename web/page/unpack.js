// The core's WebAssembly is in the page gzipped, in base64 (see build_page.py):
// the browser unpacks it and compiles it as it comes, while it reads the rest
// of the page.
const CoreModule = (async () => {
  const packed = await fetch(`data:application/gzip;base64,${document.getElementById('core-wasm').textContent}`);
  return WebAssembly.compileStreaming(new Response(packed.body.pipeThrough(new DecompressionStream('gzip')),
    { headers: { 'Content-Type': 'application/wasm' } }));
})();
