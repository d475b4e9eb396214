// The web build's page, served from this machine and opened in the system's Chromium with its
// software WebGL 2 (SwiftShader): shared by the browser test and the frame benchmark.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the build folder on a free loopback port; `extra` maps further paths to files.
export function serveBuild(buildFolder, extra = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = extra[name] || path.join(buildFolder, path.normalize(name));
    fs.readFile(file, (error, bytes) => {
      if (error) response.writeHead(404).end();
      else response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' }).end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const folder of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

export function launchChromium(extraArgs = []) {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic', ...extraArgs],
  });
}

// The game's answers to the page's test hooks (app/BrowserTestHooks.cpp).
export const controlPosition = (page, control) =>
  page.evaluate((name) => (window.Module && Module.calledRun ? Module.ccall('hb_control_position', 'string', ['string'], [name]) : ''), control);
export const runSections = async (page) =>
  JSON.parse(await page.evaluate(() => (window.Module && Module.calledRun ? Module.ccall('hb_run_sections', 'string', [], []) : '{}')));
