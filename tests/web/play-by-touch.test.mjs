// The browser game as a new player on a phone meets it: served on 127.0.0.1, opened in headless Chromium at
// a portrait phone viewport with touch, levels 1 to 3 played with touch events, the saved level checked
// through the QA driver before and after a reload of the page. The pictures go to build/web-test/.
//     node --test tests/web/play-by-touch.test.mjs    (after ./scripts/web --build-only; tests/web/run does both)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serveFolder } from './static-server.mjs';
import { TouchPlayer, describe as where, withTimeout } from './touch-player.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const GAME = process.env.SALON_WEB_DIR ?? path.join(ROOT, 'build/web');
const SHOTS = process.env.SALON_WEB_SHOTS ?? path.join(ROOT, 'build/web-test');
const CHROMIUM = process.env.SALON_CHROMIUM ?? '/usr/bin/chromium';
// A phone held upright.
const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const READY_SECONDS = 180; // the WebAssembly compiles and the data loads on a busy machine's software renderer

// A watchdog over everything, should a step get stuck past its own limits.
const WHOLE_SECONDS = 30 * 60;
setTimeout(() => {
    console.error(`error: the browser test did not finish in ${WHOLE_SECONDS / 60} minutes`);
    process.exit(1);
}, WHOLE_SECONDS * 1000).unref();

let server, browser, page, player;
const pageLog = [];
const pageErrors = [];

async function shoot(name) {
    const file = path.join(SHOTS, `${name}.png`);
    await page.screenshot({ path: file });
    return file;
}

async function openGame(reload) {
    if (reload) await page.reload({ waitUntil: 'load', timeout: READY_SECONDS * 1000 });
    else await page.goto(server.url, { waitUntil: 'load', timeout: READY_SECONDS * 1000 });
    await withTimeout(
        page.waitForFunction(() => window.salonReady instanceof Promise, { timeout: READY_SECONDS * 1000 }),
        READY_SECONDS + 5,
        'the page to offer window.salonReady',
    );
    await withTimeout(page.evaluate(() => window.salonReady.then(() => true)), READY_SECONDS,
        'window.salonReady (the game data to load and the first frame to be drawn)');
    await player.refresh();
}

// A reload of the page: the saved level and the start screen still at `level`; returns the start screen.
async function reloadAt(level) {
    await openGame(true);
    const prefs = await player.prefs();
    assert.equal(prefs.Level, level,
        `after a reload the saved level should still be ${level}: prefs ${JSON.stringify(prefs)}`);
    const s = await startScreen();
    assert.equal(s.level, level, `after a reload the game should start at level ${level}: ${where(s)}`);
    return s;
}

// The level's start screen: the saved level, fresh from the saved data.
async function startScreen() {
    await player.waitFor('the level\'s start screen', 20, (s) => s.scene === 'PlayScene' && s.phase === 'Prepare');
    return player.state;
}

async function playLevel(expected) {
    const s = await startScreen();
    assert.equal(s.level, expected, `the start screen should show level ${expected}: ${where(s)}`);
    const pictures = [];
    const started = Date.now();
    const played = await player.playLevel(async (moment) => {
        const file = await shoot(`level${String(expected).padStart(2, '0')}-${moment}`);
        if (!pictures.includes(file)) pictures.push(file);
    });
    const prefs = await player.prefs();
    assert.equal(prefs.Level, expected + 1,
        `after level ${expected} the saved level should be ${expected + 1}: prefs ${JSON.stringify(prefs)}`);
    assert.equal(player.state.level, expected + 1,
        `the game should be at level ${expected + 1}: ${where(player.state)}`);
    const seconds = (Date.now() - started) / 1000;
    console.log(`level ${expected} (${played.gameType}) scored ${played.score} in ${seconds} s; ` +
        `pictures: ${pictures.join(', ')}`);
    return played;
}

// The steps play on from each other: after a failed one the rest are skipped, with the one that failed named,
// and the failure's picture and the page's last log lines are kept.
let failed = null;
function step(name, body) {
    test(name, async (t) => {
        if (failed) {
            t.skip(`"${failed}" failed`);
            return;
        }
        try {
            await body();
        } catch (e) {
            failed = name;
            const picture = await shoot('failure').catch((why) => `none (${why})`);
            e.message += `\nthe picture at the failure: ${picture}\nthe page's last log lines:\n` +
                pageLog.slice(-20).join('\n');
            throw e;
        }
    });
}

describe('the browser game played by touch on a phone', () => {
    before(async () => {
        assert.ok(existsSync(path.join(GAME, 'index.html')),
            `${GAME}/index.html should exist: build the browser game first (./scripts/web --build-only)`);
        assert.ok(existsSync(CHROMIUM), `${CHROMIUM} should exist (Debian's chromium package)`);
        mkdirSync(SHOTS, { recursive: true });
        server = await serveFolder(GAME);
        browser = await puppeteer.launch({
            executablePath: CHROMIUM,
            headless: true,
            args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
            defaultViewport: PHONE,
            protocolTimeout: 120 * 1000,
        });
        page = await browser.newPage();
        page.on('console', (m) => pageLog.push(`${m.type()}: ${m.text()}`));
        page.on('response', (r) => {
            if (r.status() >= 400) pageLog.push(`http ${r.status()}: ${r.url()}`);
        });
        page.on('requestfailed', (r) => pageLog.push(`request failed: ${r.url()} ${r.failure()?.errorText ?? ''}`));
        page.on('pageerror', (e) => {
            pageErrors.push(String(e));
            pageLog.push(`page error: ${e}`);
        });
        player = new TouchPlayer(page);
    });

    after(async () => {
        writeFileSync(path.join(SHOTS, 'console.log'), pageLog.join('\n') + '\n');
        await browser?.close();
        await server?.close();
    });

    step('a first launch loads, fills the portrait screen and starts at level 1', async () => {
        await openGame(false);
        const size = await page.evaluate(() => {
            const c = document.querySelector('canvas');
            const r = c?.getBoundingClientRect();
            return r && { width: r.width, height: r.height, viewWidth: innerWidth, viewHeight: innerHeight };
        });
        assert.ok(size, 'the page should have a canvas');
        assert.ok(Math.abs(size.height - size.viewHeight) <= 1,
            `the game should fill the page's height: ${JSON.stringify(size)}`);
        const s = await startScreen();
        assert.equal(s.level, 1, `a first launch should start at level 1: ${where(s)}`);
        assert.equal(s.money, 0, `a first launch should have no coins: ${where(s)}`);
    });

    step('level 1 plays by touch: a tap on the pot, drags over the paper, Done, Next; level 2 is stored', async () => {
        const played = await playLevel(1);
        assert.equal(played.gameType, 'Normal');
        assert.equal(played.score, 100, `level 1 painted all over in the pot's colour should score 100`);
    });

    step('the stored level survives a reload of the page', async () => {
        await reloadAt(2);
        await shoot('reloaded');
    });

    step('levels 2 and 3 play by touch, each scored and stored', async () => {
        const customer = await playLevel(2);
        assert.equal(customer.gameType, 'Game3');
        assert.ok(customer.score >= 95, `level 2 should score at least 95, scored ${customer.score}`);
        const money = player.state.money;
        assert.ok(money > 0, `the customer level should pay coins: ${where(player.state)}`);
        const third = await playLevel(3);
        assert.ok(third.score >= 95, `level 3 should score at least 95, scored ${third.score}`);
    });

    step('the coins and the level survive another reload', async () => {
        const money = player.state.money;
        const s = await reloadAt(4);
        assert.equal(s.money, money, `after a reload the coins should still be ${money}: ${where(s)}`);
        await shoot('reloaded-level04');
    });

    test('the page raised no error', () => {
        assert.deepEqual(pageErrors, [], `the page should raise no error; its log:\n${pageLog.slice(-40).join('\n')}`);
    });
});
