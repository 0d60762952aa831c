-- wrk script: POSTs board reads as the game does, for a random stored player.
-- PLAYERS (environment) is how many ids server_seed wrote.
local players = tonumber(os.getenv("PLAYERS") or "1000000")
local countries = {"us", "gb", "de", "fr", "br", "jp", "in", "cn", "ru", "mx"}
math.randomseed(os.time())
request = function()
  local id = string.format("b%012d", math.random(0, players - 1))
  local c = countries[math.random(1, #countries)]
  local path
  if math.random() < 0.5 then
    path = "/api/glintway/leaderboard?page=0&userid=" .. id .. "&country=" .. c
  else
    path = "/api/glintway/leaderboard_country?country=" .. c .. "&page=0&userid=" .. id
  end
  return wrk.format("POST", path, {["Content-Type"] = "application/x-www-form-urlencoded"}, "")
end
