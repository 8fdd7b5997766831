// The board on the canvas, drawn with the desktop game's own images (sprite sheets the
// build paints with its artwork code): the border with each row's target, the pieces,
// the rotor buttons, the slide of a turn, the ring preview, the keyboard cursor, a
// hint and the win celebration. It knows nothing of the rules: where each piece stands
// and which cells each ring holds come from the core.

const TILE = 32;
const BUTTON = 19;
const NUMBERED_PITCH = 40; // FISHSIZE: the desktop's cell at its designed size
const PICTURE_SQUARE = 44; // the library pictures' squares
const BACK_COLOUR = 'rgb(40, 140, 255)';
const FORWARD_COLOUR = 'rgb(255, 120, 0)';
const CURSOR_COLOUR = 'rgb(255, 230, 0)';
// Button looks: normal, pointer over, pressed left, pressed right.
const LOOK_NORMAL = 0, LOOK_HOVER = 1, LOOK_LEFT = 2, LOOK_RIGHT = 3;
// The desktop's slide: DELTAMOVE 2 pixels every SMOOTH - 1 = 8 ms on a 40-pixel cell.
const SLIDE_MS_PER_CELL = 160;
const CELEBRATION_MS = 1000;

export class BoardView {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d');
    this.sheets = new Map(); // ratio -> image
    this.picture = null;
    this.state = null;
    this.pieces = []; // per home index: { x, y } in board cells (column, row, from 0), drawn there
    this.slide = null;
    this.hover = null; // lattice point under the pointer
    this.pressed = null; // { row, col, forward }
    this.cursor = null;
    this.hint = null; // { row, col, forward }
    this.idle = true;
    this.party = null;
    this.pitch = NUMBERED_PITCH;
    this.frame = 0;
    this.onSlideDone = null;
    this.slideMsPerCell = SLIDE_MS_PER_CELL;
    this.frameTimes = [];
  }

  // ---- Images ------------------------------------------------------------------------

  ratioWanted() {
    const scale = this.pitch / this.designedPitch();
    return Math.min(3, Math.max(1, Math.ceil((window.devicePixelRatio || 1) * scale - 0.05)));
  }

  // The sprite sheet for the screen's density; a lower one serves until it has come.
  async loadSheets() {
    const ratio = this.ratioWanted();
    if (this.sheets.has(ratio)) return;
    const image = new Image();
    image.src = `assets/sprites-${ratio}x.png`;
    await image.decode();
    this.sheets.set(ratio, image);
    this.draw();
  }

  sheet() {
    const wanted = this.ratioWanted();
    for (let r = wanted; r <= 3; ++r) if (this.sheets.has(r)) return [this.sheets.get(r), r];
    for (let r = wanted - 1; r >= 1; --r) if (this.sheets.has(r)) return [this.sheets.get(r), r];
    return [null, 1];
  }

  async loadPicture(file) {
    if (!file) {
      this.picture = null;
      return;
    }
    const image = new Image();
    image.src = `assets/${file.replace(/\.bmp$/i, '.png')}`;
    await image.decode();
    this.picture = image;
    this.draw();
  }

  // ---- Geometry ----------------------------------------------------------------------

  isPicture() {
    return this.state && this.state.family === 1;
  }

  designedPitch() {
    return this.isPicture() ? (this.gridLines ? PICTURE_SQUARE + 1 : PICTURE_SQUARE) : NUMBERED_PITCH;
  }

  pieceSize() {
    return this.isPicture() ? this.pitch * PICTURE_SQUARE / this.designedPitch() : this.pitch * TILE / NUMBERED_PITCH;
  }

  buttonSize() {
    return this.pitch * BUTTON / NUMBERED_PITCH;
  }

  // Sizes the board to the room it has: cells as large as fit, from phone to desktop.
  fit(width, height) {
    if (!this.state) return;
    const cols = this.state.cols + 2, rows = this.state.rows + 2;
    const designed = this.designedPitch();
    let pitch = Math.floor(Math.min(width / cols, height / rows));
    pitch = Math.max(20, Math.min(pitch, designed * 2));
    this.pitch = pitch;
    const cssWidth = pitch * cols, cssHeight = pitch * rows;
    const ratio = window.devicePixelRatio || 1;
    this.canvas.style.width = `${cssWidth}px`;
    this.canvas.style.height = `${cssHeight}px`;
    this.canvas.width = Math.round(cssWidth * ratio);
    this.canvas.height = Math.round(cssHeight * ratio);
    this.loadSheets();
    this.draw();
  }

  cellOrigin(index) {
    return (index + 1) * this.pitch; // index from 0 on the board; the border is cell 0
  }

  rotorCentre(row, col) {
    return [(col + 1) * this.pitch - 0.5, (row + 1) * this.pitch - 0.5];
  }

  ring(row, col) {
    if (!this.state) return null;
    return this.state.rings.find((r) => r[0] === row && r[1] === col) || null;
  }

  // The rotor whose button is under the point (CSS pixels of the canvas), or null.
  rotorAt(x, y, touch = false) {
    if (!this.state || (this.isPicture() && !this.state.shuffled)) return null;
    const reach = Math.max(this.buttonSize() * (touch ? 1.1 : 0.6), touch ? 22 : 0);
    let best = null, bestDistance = Infinity;
    for (const [row, col] of this.state.rings) {
      const [cx, cy] = this.rotorCentre(row, col);
      const d = Math.hypot(x - cx, y - cy);
      if (d <= reach && d < bestDistance) {
        best = { row, col };
        bestDistance = d;
      }
    }
    return best;
  }

  // ---- State -------------------------------------------------------------------------

  // Shows a board; with animate, the pieces that moved slide from where they stand.
  setState(state, { animate = false, gridLines = this.gridLines } = {}) {
    const fresh = !this.state || !animate || this.state.rows !== state.rows || this.state.cols !== state.cols ||
      this.state.family !== state.family;
    this.gridLines = gridLines;
    const from = this.pieces;
    this.state = state;
    const to = [];
    state.homes.forEach((home, cell) => {
      to[home] = { x: cell % state.cols, y: Math.floor(cell / state.cols) };
    });
    if (fresh || !from.length) {
      this.slide = null;
      this.pieces = to;
      this.paint();
      return;
    }
    let cells = 0;
    const moves = [];
    to.forEach((target, home) => {
      const start = from[home];
      if (start.x !== target.x || start.y !== target.y) {
        moves.push({ home, from: { ...start }, to: target });
        cells = Math.max(cells, Math.abs(start.x - target.x), Math.abs(start.y - target.y));
      }
    });
    if (!moves.length) {
      this.pieces = to;
      this.paint();
      this.finishSlide();
      return;
    }
    this.slide = { moves, start: performance.now(), duration: Math.max(1, cells) * this.slideMsPerCell };
    // For the benchmark's trace: where each slide begins and ends.
    performance.mark('torvane-slide-start');
    this.pieces = from.map((p) => ({ ...p }));
    this.animate();
  }

  sliding() {
    return this.slide !== null;
  }

  finishSlide() {
    const done = this.onSlideDone;
    if (done) done();
  }

  animate() {
    if (this.frame) return;
    const tick = (now) => {
      this.frame = 0;
      const started = performance.now();
      let more = false;
      if (this.slide) {
        const t = Math.min(1, (now - this.slide.start) / this.slide.duration);
        for (const m of this.slide.moves) {
          this.pieces[m.home] = { x: m.from.x + (m.to.x - m.from.x) * t, y: m.from.y + (m.to.y - m.from.y) * t };
        }
        if (t >= 1) {
          this.slide = null;
          performance.mark('torvane-slide-end');
        } else {
          more = true;
        }
      }
      if (this.party && !this.party.done) more = this.stepParty(now) || more;
      this.paint();
      this.frameTimes.push(performance.now() - started);
      if (this.frameTimes.length > 600) this.frameTimes.shift();
      if (more) this.animate();
      else if (!this.slide) this.finishSlide();
    };
    this.frame = requestAnimationFrame(tick);
  }

  setIdle(idle) {
    this.idle = idle;
    this.draw();
  }

  setHover(point) {
    if (samePoint(point, this.hover)) return;
    this.hover = point;
    this.draw();
  }

  setPressed(press) {
    this.pressed = press;
    this.draw();
  }

  setCursor(point) {
    this.cursor = point;
    this.draw();
  }

  setHint(turn) {
    this.hint = turn;
    this.draw();
  }

  // ---- The celebration ----------------------------------------------------------------

  // Lights the rows top to bottom over about a second, then calls done (once).
  celebrate(done) {
    this.party = { start: performance.now(), lit: 0, done: false, finish: done };
    this.animate();
  }

  skipCelebration() {
    if (!this.party || this.party.done) return;
    this.party.lit = this.state.rows + 1;
    this.endParty();
  }

  celebrating() {
    return this.party !== null && !this.party.done;
  }

  stepParty(now) {
    const steps = this.state.rows + 1;
    this.party.lit = Math.min(steps, Math.floor((now - this.party.start) / (CELEBRATION_MS / steps)) + 1);
    if (now - this.party.start >= CELEBRATION_MS) {
      this.endParty();
      return false;
    }
    return true;
  }

  endParty() {
    const party = this.party;
    party.done = true;
    this.draw();
    if (party.finish) party.finish();
  }

  clearCelebration() {
    this.party = null;
    this.draw();
  }

  // ---- Drawing -----------------------------------------------------------------------

  // Paints in the next frame, together with whatever else changes before it: the hint,
  // the mode and the slide of one turn are painted once, in the frame.
  draw() {
    this.animate();
  }

  paint() {
    const { ctx, state } = this;
    if (!state) return;
    const ratio = this.canvas.width / (this.pitch * (state.cols + 2));
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.drawImage(this.backdrop(ratio), 0, 0);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    if (this.isPicture()) this.drawPictureBoard();
    else this.drawNumberedBoard();
    this.drawButtons();
    this.drawRingPreview();
    this.drawCursor();
    this.drawParty();
  }

  // What stays put while pieces slide: the background, the border and the cells' frames,
  // painted once for each board, size and colour scheme.
  backdrop(ratio) {
    const { state } = this;
    const back = this.backColour();
    const [sheet] = this.sheet();
    const key = [state.rows, state.cols, state.family, state.colourSet, this.pitch, ratio, back, this.canvas.width,
      this.canvas.height, this.isPicture() ? this.picture && this.picture.src : sheet && sheet.src].join();
    if (this.backdropKey === key) return this.backdropCanvas;
    const layer = this.backdropCanvas || document.createElement('canvas');
    layer.width = this.canvas.width;
    layer.height = this.canvas.height;
    const main = this.ctx;
    this.ctx = layer.getContext('2d');
    this.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    this.ctx.imageSmoothingEnabled = true;
    this.ctx.imageSmoothingQuality = 'high';
    this.ctx.fillStyle = back;
    this.ctx.fillRect(0, 0, this.pitch * (state.cols + 2), this.pitch * (state.rows + 2));
    if (this.isPicture()) this.drawPictureBorder();
    else this.drawNumberedBorder(back);
    this.ctx = main;
    this.backdropCanvas = layer;
    // A sheet or picture still on its way is painted in once it has come.
    this.backdropKey = (this.isPicture() ? this.picture : sheet) ? key : null;
    return layer;
  }

  backColour() {
    if (!this.back) {
      const dark = matchMedia('(prefers-color-scheme: dark)');
      const read = () => {
        this.back = getComputedStyle(document.documentElement).getPropertyValue('--board-back').trim() || '#dcdcdc';
      };
      dark.addEventListener('change', () => {
        read();
        this.draw();
      });
      read();
    }
    return this.back;
  }

  drawSprite(strip, index, x, y, size) {
    const [image, r] = this.sheet();
    if (!image) return;
    const side = (strip === 2 ? BUTTON : TILE) * r;
    const top = strip === 2 ? 2 * TILE * r : strip * TILE * r;
    this.ctx.drawImage(image, index * side, top, side, side, x, y, size, size);
  }

  drawBevel(x, y, w, h, lowered) {
    const { ctx } = this;
    const light = lowered ? 'rgba(0,0,0,0.45)' : 'rgba(255,255,255,0.9)';
    const dark = lowered ? 'rgba(255,255,255,0.8)' : 'rgba(0,0,0,0.35)';
    ctx.fillStyle = light;
    ctx.fillRect(x, y, w, 1);
    ctx.fillRect(x, y, 1, h);
    ctx.fillStyle = dark;
    ctx.fillRect(x, y + h - 1, w, 1);
    ctx.fillRect(x + w - 1, y, 1, h);
  }

  hatch(back) {
    if (this.hatchFor === back && this.hatchPattern) return this.hatchPattern;
    const tile = document.createElement('canvas');
    tile.width = tile.height = 8;
    const t = tile.getContext('2d');
    t.fillStyle = back;
    t.fillRect(0, 0, 8, 8);
    t.strokeStyle = 'rgba(128,128,128,0.35)';
    t.lineWidth = 1;
    t.beginPath();
    t.moveTo(0, 0); t.lineTo(8, 8);
    t.moveTo(8, 0); t.lineTo(0, 8);
    t.stroke();
    this.hatchFor = back;
    this.hatchPattern = this.ctx.createPattern(tile, 'repeat');
    return this.hatchPattern;
  }

  loweredCells() {
    if (this.idle || this.isPicture()) return new Set();
    const at = this.hint || this.hover;
    const ring = at && this.ring(at.row, at.col);
    return new Set(ring ? ring[2] : []);
  }

  drawNumberedBorder(back) {
    const { ctx, state, pitch } = this;
    const set = state.colourSet;
    const piece = this.pieceSize();
    const inset = Math.round((pitch - piece) / 2);
    const pattern = this.hatch(back);
    const borderCell = (cx, cy, strip, index) => {
      const x = cx * pitch, y = cy * pitch;
      ctx.fillStyle = pattern;
      ctx.fillRect(x + 1, y + 1, pitch - 3, pitch - 3);
      this.drawBevel(x, y, pitch - 1, pitch - 1, false);
      this.drawSprite(strip, index, x + inset, y + inset, piece);
    };
    for (let c = 0; c < state.cols + 2; ++c) {
      borderCell(c, 0, 0, set * 8 + 6);
      borderCell(c, state.rows + 1, 0, set * 8 + 7);
    }
    for (let r = 0; r < state.rows; ++r) {
      borderCell(0, r + 1, 1, set * 8 + r);
      borderCell(state.cols + 1, r + 1, 1, set * 8 + r);
    }
    for (let r = 0; r < state.rows; ++r)
      for (let c = 0; c < state.cols; ++c) {
        const x = this.cellOrigin(c), y = this.cellOrigin(r);
        ctx.fillStyle = 'rgba(255,255,255,0.18)';
        ctx.fillRect(x, y, pitch - 1, pitch - 1);
        this.drawBevel(x, y, pitch - 1, pitch - 1, false);
      }
  }

  drawNumberedBoard() {
    const { ctx, state, pitch } = this;
    const set = state.colourSet;
    const piece = this.pieceSize();
    const inset = Math.round((pitch - piece) / 2);
    // The frames of the ring under the pointer are drawn lowered.
    for (const cell of this.loweredCells()) {
      const x = this.cellOrigin(cell % state.cols), y = this.cellOrigin(Math.floor(cell / state.cols));
      ctx.fillStyle = this.back;
      ctx.fillRect(x, y, pitch - 1, pitch - 1);
      ctx.fillStyle = 'rgba(0,0,0,0.10)';
      ctx.fillRect(x, y, pitch - 1, pitch - 1);
      this.drawBevel(x, y, pitch - 1, pitch - 1, true);
    }
    this.pieces.forEach((p, home) => {
      const homeRow = Math.floor(home / state.cols);
      this.drawSprite(0, set * 8 + homeRow, this.cellOrigin(p.x) + inset, this.cellOrigin(p.y) + inset, piece);
    });
  }

  pictureSquare(sx, sy, x, y) {
    const piece = this.pieceSize();
    this.ctx.drawImage(this.picture, sx * PICTURE_SQUARE, sy * PICTURE_SQUARE, PICTURE_SQUARE, PICTURE_SQUARE, x, y,
      piece, piece);
  }

  // The frame around the board is the picture's outer ring of squares.
  drawPictureBorder() {
    const { state, pitch } = this;
    if (!this.picture) return;
    for (let c = 0; c < state.cols + 2; ++c) {
      this.pictureSquare(c, 0, c * pitch, 0);
      this.pictureSquare(c, state.rows + 1, c * pitch, (state.rows + 1) * pitch);
    }
    for (let r = 1; r <= state.rows; ++r) {
      this.pictureSquare(0, r, 0, r * pitch);
      this.pictureSquare(state.cols + 1, r, (state.cols + 1) * pitch, r * pitch);
    }
  }

  drawPictureBoard() {
    const { ctx, state, pitch, picture } = this;
    if (!picture) return;
    const square = (sx, sy, x, y) => this.pictureSquare(sx, sy, x, y);
    this.pieces.forEach((p, home) => {
      const hx = home % state.cols, hy = Math.floor(home / state.cols);
      square(hx + 1, hy + 1, this.cellOrigin(p.x), this.cellOrigin(p.y));
    });
    if (this.gridLines) {
      ctx.fillStyle = 'rgba(255,255,255,0.85)';
      for (let c = 1; c <= state.cols + 1; ++c) ctx.fillRect(c * pitch - 1, 0, 1, pitch * (state.rows + 2));
      for (let r = 1; r <= state.rows + 1; ++r) ctx.fillRect(0, r * pitch - 1, pitch * (state.cols + 2), 1);
    }
  }

  drawButtons() {
    const { state } = this;
    if (this.isPicture() && !state.shuffled) return;
    const base = this.isPicture() ? 16 : 0;
    const size = this.buttonSize();
    for (const [row, col] of state.rings) {
      let look = LOOK_NORMAL;
      if (!this.idle) {
        if (this.pressed && samePoint(this.pressed, { row, col })) look = this.pressed.forward ? LOOK_RIGHT : LOOK_LEFT;
        else if (this.hint && samePoint(this.hint, { row, col })) look = this.hint.forward ? LOOK_RIGHT : LOOK_LEFT;
        else if (this.hover && samePoint(this.hover, { row, col })) look = LOOK_HOVER;
      }
      const [cx, cy] = this.rotorCentre(row, col);
      this.drawSprite(2, base + look, cx - size / 2, cy - size / 2, size);
    }
  }

  cellCentre(cell) {
    const cols = this.state.cols;
    const half = (this.pitch - 1) / 2;
    return [this.cellOrigin(cell % cols) + half, this.cellOrigin(Math.floor(cell / cols)) + half];
  }

  // The ring under the pointer, or the hint's: its outline and where each turn sends the pieces.
  drawRingPreview() {
    if (this.idle || this.celebrating()) return;
    const at = this.hint || this.hover;
    const ring = at && this.ring(at.row, at.col);
    if (!ring || ring[2].length === 0) return;
    const { ctx, pitch } = this;
    const points = ring[2].map((cell) => this.cellCentre(cell));
    const unit = Math.max(1, Math.min(pitch, 60) / 22);
    ctx.save();
    ctx.lineCap = 'round';
    ctx.lineJoin = 'round';
    const outline = () => {
      ctx.beginPath();
      points.forEach(([x, y], i) => (i ? ctx.lineTo(x, y) : ctx.moveTo(x, y)));
      ctx.closePath();
    };
    outline();
    ctx.strokeStyle = 'rgba(0,0,0,0.6)';
    ctx.lineWidth = 3.5 * unit;
    ctx.stroke();
    outline();
    ctx.strokeStyle = 'rgba(255,255,255,0.9)';
    ctx.lineWidth = 1.5 * unit;
    ctx.stroke();
    for (const [x, y] of points) {
      ctx.beginPath();
      ctx.arc(x, y, 2.5 * unit, 0, 2 * Math.PI);
      ctx.fillStyle = '#fff';
      ctx.fill();
      ctx.lineWidth = 1;
      ctx.strokeStyle = '#000';
      ctx.stroke();
    }
    const n = points.length;
    if (n >= 2) {
      const hintOnly = this.hint ? (this.hint.forward ? 'forward' : 'back') : null;
      const offset = pitch * 0.12;
      const kinds = [];
      if (hintOnly !== 'forward') kinds.push({ step: n - 1, colour: BACK_COLOUR, dash: [4 * unit, 3 * unit], letter: 'L' });
      if (hintOnly !== 'back') kinds.push({ step: 1, colour: FORWARD_COLOUR, dash: [], letter: 'R' });
      for (const kind of kinds) {
        let mark = null, markScore = -1;
        for (let i = 0; i < n; ++i) {
          const arrow = arrowBeside(points[i], points[(i + kind.step) % n], offset);
          drawArrow(ctx, arrow, kind.colour, 2 * unit, kind.dash, 4 * unit);
          const score = cornerDistance(arrow.from, pitch);
          if (score > markScore + 0.01) {
            mark = arrow.from;
            markScore = score;
          }
        }
        drawMark(ctx, mark, kind.colour, kind.letter, 4.5 * unit);
      }
    }
    ctx.restore();
  }

  drawCursor() {
    if (!this.cursor || this.idle) return;
    const { ctx } = this;
    const size = this.buttonSize();
    const [cx, cy] = this.rotorCentre(this.cursor.row, this.cursor.col);
    const margin = Math.max(2, size / 9);
    const x = cx - size / 2 - margin, y = cy - size / 2 - margin, side = size + 2 * margin;
    ctx.save();
    roundRect(ctx, x, y, side, side, margin * 2);
    ctx.lineWidth = margin * 1.5;
    ctx.strokeStyle = '#000';
    ctx.stroke();
    ctx.lineWidth = margin;
    ctx.strokeStyle = CURSOR_COLOUR;
    ctx.stroke();
    ctx.restore();
  }

  drawParty() {
    if (!this.party) return;
    const { ctx, state } = this;
    const piece = this.pieceSize();
    const inset = (this.pitch - piece) / 2;
    for (let r = 0; r < Math.min(this.party.lit, state.rows); ++r) {
      const alpha = (r === this.party.lit - 1 ? 170 : 90) / 255;
      for (let c = 0; c < state.cols; ++c) {
        const x = this.cellOrigin(c) + inset, y = this.cellOrigin(r) + inset;
        ctx.fillStyle = `rgba(255,255,220,${alpha})`;
        ctx.fillRect(x, y, piece, piece);
        ctx.lineWidth = 2;
        ctx.strokeStyle = `rgba(255,200,40,${Math.min(1, alpha + 80 / 255)})`;
        ctx.strokeRect(x + 1, y + 1, piece - 2, piece - 2);
      }
    }
  }

}

function samePoint(a, b) {
  return !!a && !!b && a.row === b.row && a.col === b.col;
}

function arrowBeside(a, b, offset) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const length = Math.hypot(dx, dy) || 1;
  const nx = dy / length * offset, ny = -dx / length * offset;
  return {
    from: [a[0] + dx * 0.3 + nx, a[1] + dy * 0.3 + ny],
    to: [a[0] + dx * 0.7 + nx, a[1] + dy * 0.7 + ny],
  };
}

function cornerDistance([x, y], pitch) {
  const rem = (v) => v - pitch * Math.round(v / pitch);
  return Math.hypot(rem(x + 0.5), rem(y + 0.5));
}

function drawArrow(ctx, { from, to }, colour, width, dash, head) {
  const dx = to[0] - from[0], dy = to[1] - from[1];
  const length = Math.hypot(dx, dy);
  if (length <= 0) return;
  ctx.setLineDash(dash);
  ctx.lineCap = 'butt';
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  ctx.beginPath();
  ctx.moveTo(from[0], from[1]);
  ctx.lineTo(to[0], to[1]);
  ctx.stroke();
  ctx.setLineDash([]);
  const ux = -dx / length, uy = -dy / length;
  const sx = -uy, sy = ux;
  ctx.fillStyle = colour;
  ctx.beginPath();
  ctx.moveTo(to[0], to[1]);
  ctx.lineTo(to[0] + ux * head + sx * head * 0.6, to[1] + uy * head + sy * head * 0.6);
  ctx.lineTo(to[0] + ux * head - sx * head * 0.6, to[1] + uy * head - sy * head * 0.6);
  ctx.closePath();
  ctx.fill();
}

function drawMark(ctx, [x, y], colour, letter, radius) {
  ctx.beginPath();
  ctx.arc(x, y, radius, 0, 2 * Math.PI);
  ctx.fillStyle = colour;
  ctx.fill();
  ctx.lineWidth = 1;
  ctx.strokeStyle = '#000';
  ctx.stroke();
  ctx.fillStyle = '#000';
  ctx.font = `bold ${Math.max(7, Math.floor(radius * 1.5))}px "DejaVu Sans", sans-serif`;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(letter, x, y + 0.5);
}

function roundRect(ctx, x, y, w, h, r) {
  ctx.beginPath();
  ctx.moveTo(x + r, y);
  ctx.arcTo(x + w, y, x + w, y + h, r);
  ctx.arcTo(x + w, y + h, x, y + h, r);
  ctx.arcTo(x, y + h, x, y, r);
  ctx.arcTo(x, y, x + w, y, r);
  ctx.closePath();
}
