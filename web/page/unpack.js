// The core's WebAssembly is in the page gzipped, in base64 (see build_page.py).
// The page decodes it at once and the browser unpacks and compiles it as it
// comes, while it reads the rest of the page: a data: address would go the
// way of a download, and wait its turn behind the page's own reading.
const CoreModule = (() => {
  const text = document.getElementById('core-wasm').textContent;
  const packed = Uint8Array.fromBase64?.(text) ?? Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const wasm = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
  return WebAssembly.compileStreaming(new Response(wasm, { headers: { 'Content-Type': 'application/wasm' } }));
})();
