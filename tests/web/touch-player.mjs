// Plays the browser game with a finger: it reads the game through window.salonDrive (the QA driver's state
// and the screen points of what is on screen) and touches it only through the browser's own touch events,
// at the page points window.salonCanvasPoint gives. The way it plays is the demo bot's: a dip in each pot
// the recipe needs, painted into the work, rows across the whole work, Done, then Next.
export class TouchPlayer {
    constructor(page) {
        this.page = page;
        this.state = {};
        this.finger = null; // where the finger is down, in screen points; null when lifted
        this.gain = 0.25; // pen screen points per finger point, learnt while steering
        this.stuckFrames = 0;
        this.homeIndex = 0;
    }

    // --- Talking to the game ------------------------------------------------------------------------------

    // One driver command; the answer parsed. A call that does not answer in time is an error, not a hang.
    async drive(command, seconds = 30) {
        const line = JSON.stringify(command);
        const text = await withTimeout(
            this.page.evaluate((l) => window.salonDrive(l), line),
            seconds,
            `salonDrive(${line}) to answer`,
        );
        try {
            return JSON.parse(text);
        } catch {
            throw new Error(`salonDrive(${line}) answered no JSON: ${String(text).slice(0, 300)}`);
        }
    }

    // A driver command that must succeed.
    async ask(command, seconds) {
        const answer = await this.drive(command, seconds);
        if (answer.ok !== true)
            throw new Error(`salonDrive(${JSON.stringify(command)}) failed: ${JSON.stringify(answer).slice(0, 500)}`);
        return answer;
    }

    async refresh() {
        this.state = await this.ask({ cmd: 'state', swatches: false });
        this.map = null; // the page may have changed: the next touch asks salonCanvasPoint again
        return this.state;
    }

    async prefs() {
        return (await this.ask({ cmd: 'prefs' })).prefs;
    }

    // Lets the page draw `count` frames, then reads the state, in one call to the page: while the software
    // renderer draws, every call waits for the page, so few calls make a quick player. The game's frame is
    // the page's first animation frame callback (it asks for the next one as it runs), so ours comes after
    // it: a touch sent before is in the frame that ran.
    async frames(count = 1) {
        const answer = await withTimeout(
            this.page.evaluate(
                (n) =>
                    new Promise((done) => {
                        let left = n;
                        const tick = () => (--left <= 0 ? done() : requestAnimationFrame(tick));
                        requestAnimationFrame(tick);
                    }).then(async () => ({
                        state: await window.salonDrive('{"cmd":"state","swatches":false}'),
                        // Two points of the screen's map to the page (it is a scale and an offset).
                        origin: window.salonCanvasPoint(0, 0),
                        corner: window.salonCanvasPoint(1000, 1000),
                    })),
                count,
            ),
            60,
            `${count} animation frame(s) (the page stopped drawing)`,
        );
        const state = JSON.parse(answer.state);
        if (state.ok !== true) throw new Error(`salonDrive state failed: ${answer.state.slice(0, 500)}`);
        this.state = state;
        this.map = answer;
        return state;
    }

    // Lets `seconds` of game time pass.
    async seconds(seconds) {
        const until = (this.state.time ?? 0) + seconds;
        await this.waitFor(`${seconds} s of game time`, seconds, (s) => s.time >= until, 'time');
    }

    // An error that says what went wrong and where the game was.
    lost(what) {
        return new Error(`${what}; the game was at ${describe(this.state)}`);
    }

    visible(name) {
        return (this.state.visible ?? []).includes(name);
    }

    pressable(name) {
        return (this.state.pressable ?? []).includes(name);
    }

    // Runs frames until `done(state)` holds. `seconds` is game time; the wall clock gets more room for a slow
    // software renderer, and then the wait fails with what it waited for and the state it ended in.
    async waitFor(what, seconds, done, expected = undefined) {
        const start = this.state.time ?? 0;
        const wallLimit = Date.now() + Math.max(30, seconds * 6) * 1000;
        for (;;) {
            if (done(this.state)) return this.state;
            if ((this.state.time ?? 0) - start > seconds || Date.now() > wallLimit) {
                const got = expected ? ` (${expected} is ${JSON.stringify(this.state[expected])})` : '';
                throw new Error(`timed out after ${seconds} s waiting for ${what}${got}; the game was at ` +
                    describe(this.state));
            }
            await this.frames(1);
        }
    }

    // Waits until `signature(state)` has stayed the same for `frames` frames.
    async waitSettled(what, seconds, atLeast, signature, frames) {
        if (atLeast > 0) await this.seconds(atLeast);
        let last = signature(this.state);
        let still = 0;
        await this.waitFor(what, seconds, (s) => {
            const now = signature(s);
            const same = now.length === last.length && now.every((v, i) => Math.abs(v - last[i]) < 0.5);
            still = same ? still + 1 : 0;
            last = now;
            return still >= frames;
        });
    }

    // --- The finger ---------------------------------------------------------------------------------------

    // The page point of a screen point, by salonCanvasPoint as it mapped at the last frame.
    async pagePoint([x, y]) {
        const m = this.map;
        const p = m ? {
            x: m.origin.x + (x * (m.corner.x - m.origin.x)) / 1000,
            y: m.origin.y + (y * (m.corner.y - m.origin.y)) / 1000,
        } : await this.page.evaluate((a, b) => window.salonCanvasPoint(a, b), x, y);
        if (!p || !Number.isFinite(p.x) || !Number.isFinite(p.y))
            throw new Error(`salonCanvasPoint(${x}, ${y}) gave no page point: ${JSON.stringify(p)}`);
        return p;
    }

    async down(point) {
        await this.up();
        const p = await this.pagePoint(point);
        await this.page.touchscreen.touchStart(p.x, p.y);
        this.finger = point;
        await this.frames(1);
    }

    async moveTo(point) {
        const p = await this.pagePoint(point);
        await this.page.touchscreen.touchMove(p.x, p.y);
        this.finger = point;
        await this.frames(1);
    }

    async up() {
        if (!this.finger) return;
        this.finger = null;
        await this.page.touchscreen.touchEnd();
        await this.frames(1);
    }

    async tap(point) {
        await this.down(point);
        await this.up();
    }

    // Taps a button where the driver says it is on screen, once a press would reach it.
    async press(name, seconds = 3) {
        await this.waitFor(`the button ${name} to be pressable`, seconds, () => this.pressable(name), 'pressable');
        const at = await this.ask({ cmd: 'screen_pos', name });
        await this.tap([at.x, at.y]);
    }

    // Taps a button when a press would reach it now; answers whether it did.
    async pressIfPressable(name) {
        await this.refresh();
        if (!this.pressable(name)) return false;
        const at = await this.ask({ cmd: 'screen_pos', name });
        await this.tap([at.x, at.y]);
        return true;
    }

    // Screen points per point of the game's 540 x 960 layout: the page's canvas has the device's pixels.
    unit() {
        return (this.state.screenSize?.[0] ?? 540) / 540;
    }

    // The middle of the screen, where a swipe has room: the HUD keeps to the top and bottom, the pots to the
    // bottom row.
    fingerBox() {
        const [w, h] = this.state.screenSize ?? [540, 960];
        return { x0: w * 0.12, y0: h * 0.3, x1: w * 0.88, y1: h * 0.78 };
    }

    // The pen follows the finger's motion, not its place: one frame's move of the finger toward bringing the
    // pen to `target`, lifting and putting it down again where a swipe has room.
    async nudge(target) {
        let pen = penScreen(this.state);
        if (!pen) throw this.lost('the pen is not on screen');
        let delta = scale(sub(target, pen), 0.8 / this.gain);
        const length = Math.hypot(delta[0], delta[1]);
        const longest = MAX_FINGER_STEP * this.unit();
        if (length > longest) delta = scale(delta, longest / length);

        const box = this.fingerBox();
        let next = this.finger ? add(this.finger, delta) : null;
        const outside = !next || next[0] < box.x0 || next[0] > box.x1 || next[1] < box.y0 || next[1] > box.y1;
        if (outside || this.stuckFrames > 6) {
            // A new spot when the last one did not move the pen: something on screen took the touch.
            if (this.stuckFrames > 6) this.homeIndex++;
            this.stuckFrames = 0;
            const h = HOMES[this.homeIndex % HOMES.length];
            const dir = length > 0 ? scale(delta, 1 / length) : [0, 0];
            const home = [
                box.x0 + (box.x1 - box.x0) * h[0] - dir[0] * (box.x1 - box.x0) * 0.3,
                box.y0 + (box.y1 - box.y0) * h[1] - dir[1] * (box.y1 - box.y0) * 0.3,
            ];
            await this.down(home);
            pen = penScreen(this.state);
            if (!pen) throw this.lost('the pen is not on screen');
            next = add(this.finger, delta);
        }
        const before = pen;
        await this.moveTo(next);
        const after = penScreen(this.state);
        if (!after) throw this.lost('the pen left the screen');
        const moved = Math.hypot(delta[0], delta[1]);
        const observed = Math.hypot(after[0] - before[0], after[1] - before[1]);
        if (moved > 4) {
            this.stuckFrames = observed < 0.2 ? this.stuckFrames + 1 : 0;
            // Edges of the pen's reach (no motion) and odd frames are left out of what is learnt.
            const ratio = observed / moved;
            if (observed > 0.5 && ratio > this.gain * 0.3 && ratio < this.gain * 3)
                this.gain = Math.min(GAIN_MAX, Math.max(GAIN_MIN, this.gain * 0.8 + ratio * 0.2));
        }
    }

    async steerTo(target, tolerance, frames) {
        for (let f = 0; f < frames; f++) {
            const pen = penScreen(this.state);
            if (pen && Math.hypot(pen[0] - target[0], pen[1] - target[1]) <= tolerance) return;
            await this.nudge(target);
        }
        // Out of the pen's reach: go on from where it got.
    }

    // Rows across `rect`, alternating in direction.
    async raster(rect, rows, speed) {
        const width = rect.x1 - rect.x0, height = rect.y1 - rect.y0;
        for (let r = 0; r < rows; r++) {
            const y = rect.y0 + (height * (rows - 1 - r + 0.5)) / rows; // from the top down
            const rightward = r % 2 === 0;
            const from = [rightward ? rect.x0 : rect.x1, y], to = [rightward ? rect.x1 : rect.x0, y];
            await this.steerTo(from, Math.max(4, (height / rows) * 0.5), STEER_FRAMES);
            const steps = Math.max(2, Math.ceil(width / speed));
            for (let i = 1; i <= steps; i++) await this.nudge(add(from, scale(sub(to, from), i / steps)));
        }
    }

    // --- A level ------------------------------------------------------------------------------------------

    // Plays the level on screen from its start button to the next level's start screen. `shot(name)` takes
    // a picture of the moment. Answers { level, gameType, score }.
    async playLevel(shot) {
        await this.refresh();
        await this.waitFor('the level\'s start screen', 20, (s) =>
            s.scene === 'PlayScene' && s.phase === 'Prepare' && (s.pressable ?? []).includes('startButton'));
        const { level, gameType } = this.state;
        if (!PAINTED_ON_PAPER.includes(gameType))
            throw new Error(`level ${level} is a ${gameType} level, which this player does not play`);
        await shot('start');
        await this.press('startButton');

        await this.waitPaintReady(gameType === 'Game3' ? 2.6 : 0.4);
        await this.mixOnPaper();
        await this.coverWork(gameType === 'Game3' ? 4 : undefined);
        await shot('painted');
        const score = await this.askScore();
        await shot('score');
        await this.press('nextButton');
        await this.finishLevel(level, shot);
        return { level, gameType, score };
    }

    async waitPaintReady(atLeast) {
        await this.waitFor('the painting phase', 12, (s) => s.phase === 'Play', 'phase');
        await this.waitSettled('the pen and the pots to come to rest', 12, atLeast, paintSignature, 12);
        if (!penScreen(this.state)) throw this.lost('the pen is not on screen');
        if (!workRect(this.state)) throw this.lost('nothing to paint is on screen');
    }

    // The recipe as the pots show it: a tap on each pot it needs, round robin, each dip painted into the work
    // (a small circle in its middle) before the next.
    async mixOnPaper() {
        const dosed = (this.state.pots ?? []).map(() => 0);
        let cursor = 0;
        for (let dose = 0; dose < 64; dose++) {
            const pots = this.state.pots ?? [];
            if (pots.length !== dosed.length) throw this.lost('the pots changed while painting');
            const remaining = pots.map((p, i) => p.needCount - Math.max(p.count, dosed[i]));
            if (!remaining.some((n) => n > 0)) return;
            while (remaining[cursor % pots.length] <= 0) cursor++;
            const pick = cursor++ % pots.length;

            const pot = pots[pick].touch;
            if (!pot) throw new Error(`pot ${pick} cannot be touched: ${JSON.stringify(pots[pick])}`);
            const dipsBefore = this.state.pen.dips;
            await this.tap(pot);
            const dyed = (s) => s.pen?.isDye === true;
            await this.waitFor(`the pen to take pot ${pick}'s dye after a tap on it`, 1.5, dyed, 'pen');
            await this.seconds(DIP_SECONDS);

            const rect = workRect(this.state);
            if (!rect) throw this.lost('nothing to paint is on screen');
            const centre = [(rect.x0 + rect.x1) / 2, (rect.y0 + rect.y1) / 2];
            const radius = Math.min(rect.x1 - rect.x0, rect.y1 - rect.y0) * 0.15;
            for (let i = 0; this.state.pen.dips <= dipsBefore; i++) {
                if (i >= REGISTER_FRAMES)
                    throw this.lost(`pot ${pick}'s dip did not reach the work in ${REGISTER_FRAMES} frames`);
                const a = i * 0.35;
                await this.nudge(add(centre, [Math.cos(a) * radius, Math.sin(a) * radius]));
            }
            dosed[pick]++;
        }
        throw new Error('the recipe never completed');
    }

    async coverWork(rowsWanted) {
        const rect = workRect(this.state);
        if (!rect) throw this.lost('nothing to paint is on screen');
        // Inside the edges: the brush reaches over them.
        const mx = (rect.x1 - rect.x0) * 0.05, my = (rect.y1 - rect.y0) * 0.05;
        const inner = { x0: rect.x0 + mx, y0: rect.y0 + my, x1: rect.x1 - mx, y1: rect.y1 - my };
        const fit = Math.floor((inner.y1 - inner.y0) / (ROW_HEIGHT * this.unit()));
        const rows = rowsWanted ?? Math.min(12, Math.max(4, fit));
        await this.raster(inner, rows, (inner.x1 - inner.x0) / ROW_STEPS);
        await this.up();
    }

    // Done, then the read-out as it stops counting up.
    async askScore() {
        await this.up();
        await this.press('nextStepButton');
        await this.waitFor('the score after Done', 8, (s) => this.pressable('nextButton') && 'readout' in s, 'visible');
        await this.waitSettled('the score to count up', 8, 0, (s) => [s.readout ?? -1], 8);
        return this.state.readout;
    }

    // The panels a level can end with, answered as a player who watches no advert answers them, until the
    // next level's start screen.
    async finishLevel(played, shot) {
        const start = this.state.time;
        const wallLimit = Date.now() + 240 * 1000;
        for (;;) {
            const s = this.state;
            if (s.scene === 'PlayScene' && s.phase === 'Prepare' && s.level !== played) return;
            if (s.time - start > 40 || Date.now() > wallLimit)
                throw new Error(`timed out after 40 s waiting for the start screen after level ${played}; ` +
                    `the game was at ${describe(s)}`);
            if (this.visible('failPanel')) throw new Error(`level ${played} ended in failure: ${describe(s)}`);
            // A panel can pop in over another while a picture is taken: each press looks again first.
            if (s.advert && this.pressable('adCloseButton')) {
                await this.pressIfPressable('adCloseButton');
            } else if (this.pressable('noThank') && this.pressable('RewardX3Button')) {
                await this.seconds(0.6); // the panel pops in
                await shot('reward');
                await this.pressIfPressable('noThank');
            } else if (this.pressable('adButton') && this.pressable('noThankButton')) {
                await shot('unlock');
                await this.pressIfPressable('noThankButton');
            } else if (this.pressable('continueButton') && !this.visible('retryButton')) {
                await shot('unlock');
                await this.pressIfPressable('continueButton');
            } else if (this.pressable('profitNoThankButton')) {
                await this.seconds(0.6);
                await shot('day');
                await this.pressIfPressable('profitNoThankButton');
            } else {
                await this.frames(1);
            }
        }
    }
}

// The bot's figures: its dip animation is about 0.58 s; a quick but human swipe.
const DIP_SECONDS = 0.7;
// Frames of steering: the pen moves by the finger's motion in each frame, whatever the frame's length.
const REGISTER_FRAMES = 300;
const STEER_FRAMES = 90;
const MAX_FINGER_STEP = 70;
// Rows over the work: how far apart (in layout points) and how many finger moves along each.
const ROW_HEIGHT = 40;
const ROW_STEPS = 14;
const GAIN_MIN = 0.03, GAIN_MAX = 3;
const HOMES = [[0.5, 0.5], [0.35, 0.62], [0.65, 0.4], [0.4, 0.42], [0.6, 0.6]];
const PAINTED_ON_PAPER = ['Normal', 'Game2', 'Game3'];

const add = (a, b) => [a[0] + b[0], a[1] + b[1]];
const sub = (a, b) => [a[0] - b[0], a[1] - b[1]];
const scale = (a, k) => [a[0] * k, a[1] * k];

function point(p) {
    return Array.isArray(p) && p.length >= 2 && Number.isFinite(p[0]) && Number.isFinite(p[1]) ? p : null;
}

function penScreen(s) {
    return point(s.pen?.screen);
}

function workRect(s) {
    const r = s.work?.screen;
    const a = point(r?.[0]), b = point(r?.[1]);
    return a && b ? { x0: a[0], y0: a[1], x1: b[0], y1: b[1] } : null;
}

// What a player watches to know the table has come to rest: the pen, the work and the pots on screen.
function paintSignature(s) {
    const v = [...(penScreen(s) ?? [-1e6])];
    const r = workRect(s);
    v.push(...(r ? [r.x0, r.y0, r.x1, r.y1] : [-1e6]));
    for (const pot of s.pots ?? []) v.push(...(point(pot.screen) ?? [-1e6]), pot.shown ? 1 : 0);
    return v;
}

// The few fields that say where the game is, for a failure's message.
export function describe(s) {
    const keys = ['scene', 'level', 'gameType', 'phase', 'time', 'progress', 'readout', 'pen', 'visible', 'pressable'];
    return JSON.stringify(Object.fromEntries(keys.filter((k) => k in s).map((k) => [k, s[k]])));
}

export function withTimeout(promise, seconds, what) {
    let timer;
    const limit = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`timed out after ${seconds} s waiting for ${what}`)), seconds * 1000);
    });
    return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}
